#include "save/CPixelRows.h"

#include <new>

#include "framework/CDefaultPaletteDC.h"
#include "save/CBmpLayout.h"

BOOL CPixelRows::ReadFrom(HBITMAP hBitmap) {
    Clear();
    BITMAP bm{};
    CBmpLayout layout;
    // The rows are laid out as a 24-bit BMP's: its checks refuse sizes that would not fit 32 bits.
    if (hBitmap == nullptr || ::GetObjectA(hBitmap, sizeof bm, &bm) != sizeof bm ||
        !layout.Compute(bm.bmWidth, bm.bmHeight, 24)) {
        return FALSE;
    }
    const size_t nBytes = layout.m_nPixelBytes;
    if (nBytes > m_nBlockBytes) {
        m_pBlock.reset(); // first, so that a large picture never needs two blocks
        m_pBlock.reset(new (std::nothrow) BYTE[nBytes]);
        m_nBlockBytes = m_pBlock ? nBytes : 0;
        if (!m_pBlock) {
            return FALSE;
        }
    }
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight; // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    CDefaultPaletteDC dc;
    if (dc.GetSafeHdc() == nullptr || ::GetDIBits(dc, hBitmap, 0, static_cast<UINT>(bm.bmHeight),
                                                  m_pBlock.get(), &bi, DIB_RGB_COLORS) != bm.bmHeight) {
        return FALSE;
    }
    m_nWidth = bm.bmWidth;
    m_nHeight = bm.bmHeight;
    m_nStride = layout.m_nStride;
    return TRUE;
}

void CPixelRows::Clear() {
    m_nWidth = 0;
    m_nHeight = 0;
    m_nStride = 0;
}
