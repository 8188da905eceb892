// CBmpLayout: where everything lies in an uncompressed BMP file of a given size and bit depth, and the
// bytes of its two headers. Pure arithmetic, so that it is tested natively; every size is checked against
// the 32-bit field that has to hold it, so a huge image is refused instead of written with wrapped sizes.
#pragma once

#include <array>
#include <cstdint>

class CBmpLayout {
public:
    static constexpr uint32_t kFileHeaderBytes = 14;
    static constexpr uint32_t kInfoHeaderBytes = 40;

    // Bits per pixel written for a display of nDepth bits (planes times bits per pixel): 1, 4, 8 or 24.
    static int BitCountForDepth(int nDepth);

    // Lays out an image of nWidth x nHeight pixels at nBitCount (1, 4, 8 or 24) bits per pixel. False, with
    // every size left 0, for an empty image, another bit count, or a file too large for its size field.
    bool Compute(int32_t nWidth, int32_t nHeight, int nBitCount);

    // The 14-byte file header: "BM", file size, two reserved zeros, pixel offset.
    std::array<uint8_t, kFileHeaderBytes> FileHeader() const;
    // The 40-byte info header: size 40, width, height, planes 1, bit count, all other fields 0.
    std::array<uint8_t, kInfoHeaderBytes> InfoHeader() const;

    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int m_nBitCount = 0;
    uint32_t m_nColorTableBytes = 0;
    uint32_t m_nStride = 0;      // bytes per row, padded to a multiple of 4
    uint32_t m_nPixelBytes = 0;  // stride x height
    uint32_t m_nPixelOffset = 0; // both headers and the colour table
    uint32_t m_nBlockBytes = 0;  // info header, colour table and pixels: everything after the file header
    uint32_t m_nFileSize = 0;
};
