// CBitmap: an owned bitmap.
#pragma once

#include "framework/CGdiObject.h"

class CBitmap : public CGdiObject<HBITMAP> {
public:
    BOOL CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight) {
        return Attach(::CreateCompatibleBitmap(hdc, nWidth, nHeight));
    }
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitsPerPixel, const void* lpBits) {
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitsPerPixel, lpBits));
    }
    // A bitmap resource of the given module (the application's when hInstance is null).
    BOOL LoadBitmap(UINT nIDResource, HINSTANCE hInstance = nullptr);
    // A bitmap resource of 8 or fewer bits per pixel as a screen-compatible bitmap, its palette's black,
    // grey, silver and white replaced by the button text, shadow, face and highlight system colours.
    BOOL LoadSysColorBitmap(HINSTANCE hInstance, HRSRC hResource);
    int GetBitmap(BITMAP* pBitmap) const { return ::GetObjectA(m_hObject, sizeof(BITMAP), pBitmap); }
};
