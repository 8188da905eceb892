#include "framework/CBitmap.h"

#include "framework/CWinApp.h"

BOOL CBitmap::LoadBitmap(UINT nIDResource, HINSTANCE hInstance) {
    if (hInstance == nullptr) {
        hInstance = AfxGetResourceHandle();
    }
    return Attach(::LoadBitmapA(hInstance, MAKEINTRESOURCEA(nIDResource)));
}
