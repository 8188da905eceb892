// CPixelRows: a picture's pixels in memory as the PNG encoder takes them: 24-bit BGR rows, top row first,
// each padded to a multiple of 4 bytes. The block that holds them is kept for the next picture, even once the
// picture is forgotten, and only grows: a large block fresh from the system costs more to fault in than to
// fill (9 ms of F3's 100 for a 1000 x 700 window under Wine, against 0.5 ms in a block used before), and a
// block that followed each picture's size would come and go with captures of windows of different sizes.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>

class CPixelRows {
public:
    // Reads hBitmap's pixels, as the BMP and PNG writers read them, into the block held when they fit it,
    // into a new one of their size otherwise. FALSE, and empty, when the bitmap cannot be read, is too large,
    // or memory runs out.
    BOOL ReadFrom(HBITMAP hBitmap);
    // Forgets the picture; the block stays for the next one.
    void Clear();

    bool IsEmpty() const { return m_nHeight == 0; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    uint32_t Stride() const { return m_nStride; }
    // The rows, top row first, and their bytes: Stride() x Height().
    const BYTE* Bits() const { return m_pBlock.get(); }
    uint32_t Bytes() const { return m_nStride * static_cast<uint32_t>(m_nHeight); }
    // The bytes of the block held, picture or not.
    size_t BlockBytes() const { return m_nBlockBytes; }

private:
    std::unique_ptr<BYTE[]> m_pBlock;
    size_t m_nBlockBytes = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    uint32_t m_nStride = 0;
};
