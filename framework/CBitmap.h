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
    int GetBitmap(BITMAP* pBitmap) const { return ::GetObjectA(m_hObject, sizeof(BITMAP), pBitmap); }
};
