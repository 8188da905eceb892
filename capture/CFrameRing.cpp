#include "capture/CFrameRing.h"

#include <algorithm>
#include <cstddef>

namespace {

bool IsBlack(uint32_t pixel) {
    return (pixel & 0x00FFFFFF) == 0;
}

} // namespace

CFrameRing::CFrameRing(int nWidth, int nHeight)
    : m_nWidth(std::max(nWidth, 0)), m_nHeight(std::max(nHeight, 0)) {}

void CFrameRing::AddRowEnds(int y, const uint32_t* left, const uint32_t* right) {
    if (left == nullptr || right == nullptr || y < kThickness || y >= m_nHeight - kThickness ||
        m_nWidth < kThickness) {
        return;
    }
    for (int x = 0; x < kThickness; ++x) {
        ++m_nPixels[kLeft];
        m_nBlack[kLeft] += IsBlack(left[x]) ? 1 : 0;
        ++m_nPixels[kRight];
        m_nBlack[kRight] += IsBlack(right[x]) ? 1 : 0;
    }
}

void CFrameRing::AddRow(int y, const uint32_t* row) {
    if (row == nullptr || y < 0 || y >= m_nHeight) {
        return;
    }
    const int band = std::min(kThickness, m_nWidth);
    for (int x = 0; x < band; ++x) {
        ++m_nPixels[kLeft];
        m_nBlack[kLeft] += IsBlack(row[x]) ? 1 : 0;
        ++m_nPixels[kRight];
        m_nBlack[kRight] += IsBlack(row[m_nWidth - 1 - x]) ? 1 : 0;
    }
    for (const Edge edge : {kTop, kBottom}) {
        if ((edge == kTop && y >= kThickness) || (edge == kBottom && y < m_nHeight - kThickness)) {
            continue;
        }
        m_nPixels[edge] += m_nWidth;
        m_nBlack[edge] += std::count_if(row, row + m_nWidth, IsBlack);
    }
}

bool CFrameRing::IsFramed() const {
    for (int edge = 0; edge < kEdges; ++edge) {
        if (m_nPixels[edge] > 0 && m_nBlack[edge] * 10 >= m_nPixels[edge] * 9) {
            return true;
        }
    }
    return false;
}

bool CFrameRing::IsFramed(const uint32_t* pixels, int nWidth, int nHeight) {
    if (pixels == nullptr || nWidth <= 0 || nHeight <= 0) {
        return false;
    }
    CFrameRing ring(nWidth, nHeight);
    for (int y = 0; y < nHeight; ++y) {
        ring.AddRow(y, pixels + static_cast<size_t>(y) * static_cast<size_t>(nWidth));
    }
    return ring.IsFramed();
}
