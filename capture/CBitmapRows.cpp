#include "capture/CBitmapRows.h"

#include <algorithm>
#include <new>

CBitmapRows::CBitmapRows(HBITMAP hBitmap, size_t nMaxBandBytes) : m_hBitmap(hBitmap) {
    BITMAP bm{};
    if (m_dcScreen.GetSafeHdc() == nullptr || hBitmap == nullptr ||
        ::GetObjectA(hBitmap, sizeof bm, &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) {
        return;
    }
    const size_t rowBytes = static_cast<size_t>(bm.bmWidth) * sizeof(uint32_t);
    const size_t rows = std::clamp<size_t>(nMaxBandBytes / rowBytes, 1, static_cast<size_t>(bm.bmHeight));
    // Under memory pressure there is simply no band: the caller goes without looking at the pixels.
    m_pBand.reset(new (std::nothrow) uint32_t[rows * static_cast<size_t>(bm.bmWidth)]);
    m_nWidth = bm.bmWidth;
    m_nHeight = bm.bmHeight;
    m_nBandRows = static_cast<int>(rows);
}

int CBitmapRows::ReadBand(int nFirstRow) {
    m_nRowsRead = 0;
    if (!IsReady() || nFirstRow < 0 || nFirstRow >= m_nHeight) {
        return 0;
    }
    const int rows = std::min(m_nBandRows, m_nHeight - nFirstRow);
    // Bottom-up rows: scan line 0 is the bottom row, the one way every GDI numbers bands alike.
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = m_nWidth;
    bi.bmiHeader.biHeight = m_nHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    const UINT firstScan = static_cast<UINT>(m_nHeight - nFirstRow - rows);
    if (::GetDIBits(m_dcScreen, m_hBitmap, firstScan, static_cast<UINT>(rows), m_pBand.get(), &bi,
                    DIB_RGB_COLORS) != rows) {
        return 0;
    }
    m_nRowsRead = rows;
    return rows;
}

const uint32_t* CBitmapRows::Row(int i) const {
    if (i < 0 || i >= m_nRowsRead) {
        return nullptr;
    }
    return m_pBand.get() + static_cast<size_t>(m_nRowsRead - 1 - i) * static_cast<size_t>(m_nWidth);
}
