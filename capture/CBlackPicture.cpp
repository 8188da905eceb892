#include "capture/CBlackPicture.h"

void CBlackPicture::Add(const uint32_t* pPixels, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if ((pPixels[i] & 0x00FFFFFFu) != 0) {
            ++m_nNotBlack;
        }
    }
    m_nSeen += n;
}
