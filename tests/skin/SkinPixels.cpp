#include "SkinPixels.h"

#include <algorithm>

CRect Raster::BoundsOf(COLORREF cr) const {
    CRect rc(cx, cy, -1, -1);
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            if (At(x, y) == cr) {
                rc.left = std::min<int>(rc.left, x);
                rc.top = std::min<int>(rc.top, y);
                rc.right = std::max<int>(rc.right, x + 1);
                rc.bottom = std::max<int>(rc.bottom, y + 1);
            }
        }
    }
    return rc.IsRectEmpty() ? CRect() : rc;
}

int Raster::Count(COLORREF cr) const {
    int n = 0;
    for (COLORREF p : px) {
        n += p == cr ? 1 : 0;
    }
    return n;
}

Raster ReadBitmap(HBITMAP hBitmap) {
    BITMAP bm{};
    ::GetObjectA(hBitmap, sizeof bm, &bm);
    Raster r;
    r.cx = bm.bmWidth;
    r.cy = bm.bmHeight;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = r.cx;
    bi.bmiHeader.biHeight = -r.cy; // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> bits(static_cast<size_t>(r.cx) * r.cy);
    HDC hdc = ::GetDC(nullptr);
    ::GetDIBits(hdc, hBitmap, 0, static_cast<UINT>(r.cy), bits.data(), &bi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hdc);
    r.px.reserve(bits.size());
    for (DWORD b : bits) {
        r.px.push_back(RGB((b >> 16) & 0xFF, (b >> 8) & 0xFF, b & 0xFF));
    }
    return r;
}
