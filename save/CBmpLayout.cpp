#include "save/CBmpLayout.h"

#include <limits>

namespace {

void PutLE(uint8_t* p, uint32_t nValue, int nBytes) {
    for (int i = 0; i < nBytes; ++i) {
        p[i] = static_cast<uint8_t>(nValue >> (8 * i));
    }
}

} // namespace

int CBmpLayout::BitCountForDepth(int nDepth) {
    if (nDepth <= 1) {
        return 1;
    }
    if (nDepth <= 4) {
        return 4;
    }
    if (nDepth <= 8) {
        return 8;
    }
    // Deeper displays (32 bits everywhere today) lose nothing visible at 24 bits and keep the file small.
    return 24;
}

bool CBmpLayout::Compute(int32_t nWidth, int32_t nHeight, int nBitCount) {
    *this = CBmpLayout();
    if (nWidth <= 0 || nHeight <= 0) {
        return false;
    }
    if (nBitCount != 1 && nBitCount != 4 && nBitCount != 8 && nBitCount != 24) {
        return false;
    }
    // In 64 bits nothing here can wrap: the stride stays below 2^33 and the pixel bytes below 2^64.
    const uint64_t colorTable = nBitCount <= 8 ? uint64_t{4} << nBitCount : 0;
    const uint64_t stride = (static_cast<uint64_t>(nBitCount) * static_cast<uint64_t>(nWidth) + 31) / 32 * 4;
    const uint64_t pixels = stride * static_cast<uint64_t>(nHeight);
    const uint64_t offset = kFileHeaderBytes + kInfoHeaderBytes + colorTable;
    const uint64_t fileSize = offset + pixels;
    if (fileSize > std::numeric_limits<uint32_t>::max()) {
        return false;
    }
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nBitCount = nBitCount;
    m_nColorTableBytes = static_cast<uint32_t>(colorTable);
    m_nStride = static_cast<uint32_t>(stride);
    m_nPixelBytes = static_cast<uint32_t>(pixels);
    m_nPixelOffset = static_cast<uint32_t>(offset);
    m_nBlockBytes = static_cast<uint32_t>(fileSize - kFileHeaderBytes);
    m_nFileSize = static_cast<uint32_t>(fileSize);
    return true;
}

std::array<uint8_t, CBmpLayout::kFileHeaderBytes> CBmpLayout::FileHeader() const {
    std::array<uint8_t, kFileHeaderBytes> header{};
    header[0] = 'B';
    header[1] = 'M';
    PutLE(&header[2], m_nFileSize, 4);
    PutLE(&header[10], m_nPixelOffset, 4);
    return header;
}

std::array<uint8_t, CBmpLayout::kInfoHeaderBytes> CBmpLayout::InfoHeader() const {
    std::array<uint8_t, kInfoHeaderBytes> header{};
    PutLE(&header[0], kInfoHeaderBytes, 4);
    PutLE(&header[4], static_cast<uint32_t>(m_nWidth), 4);
    PutLE(&header[8], static_cast<uint32_t>(m_nHeight), 4);
    PutLE(&header[12], 1, 2);
    PutLE(&header[14], static_cast<uint32_t>(m_nBitCount), 2);
    return header;
}
