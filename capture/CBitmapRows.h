// CBitmapRows: reads a bitmap's pixels as 32-bit values 0x00RRGGBB, one band of rows at a time, so that
// looking at the image of a large window takes no more memory than one band, whatever the window's size.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/CClientDC.h"

class CBitmapRows {
public:
    static constexpr size_t kDefaultBandBytes = size_t{1} << 20;

    // A band holds as many rows as fit in nMaxBandBytes, and at least one.
    explicit CBitmapRows(HBITMAP hBitmap, size_t nMaxBandBytes = kDefaultBandBytes);

    // False when the bitmap cannot be read or there is no memory for a band.
    bool IsReady() const { return m_pBand != nullptr; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // Reads the band that starts at row nFirstRow (0 is the top): the number of rows read, 0 on failure or
    // past the last row.
    int ReadBand(int nFirstRow);
    // Row i of the band read last, top first.
    const uint32_t* Row(int i) const;

private:
    HBITMAP m_hBitmap;
    CClientDC m_dcScreen{nullptr};
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBandRows = 0;
    int m_nRowsRead = 0;
    std::unique_ptr<uint32_t[]> m_pBand;
};
