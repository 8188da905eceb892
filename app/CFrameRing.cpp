#include "app/CFrameRing.h"

#include <cstddef>

bool CFrameRing::IsFramed(const uint32_t* pixels, int nWidth, int nHeight) {
    if (pixels == nullptr || nWidth <= 0 || nHeight <= 0) {
        return false;
    }
    int64_t ring = 0;
    int64_t black = 0;
    for (int y = 0; y < nHeight; ++y) {
        const bool edgeRow = y < s_nThickness || y >= nHeight - s_nThickness;
        for (int x = 0; x < nWidth; ++x) {
            if (!edgeRow && x >= s_nThickness && x < nWidth - s_nThickness) {
                x = nWidth - s_nThickness - 1; // skip the inside of the row
                continue;
            }
            ++ring;
            if ((pixels[static_cast<size_t>(y) * static_cast<size_t>(nWidth) + static_cast<size_t>(x)] &
                 0x00FFFFFF) == 0) {
                ++black;
            }
        }
    }
    return black * 10 >= ring * 9;
}
