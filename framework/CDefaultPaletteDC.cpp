#include "framework/CDefaultPaletteDC.h"

CDefaultPaletteDC::CDefaultPaletteDC() : CClientDC(nullptr) {
    if (m_hDC != nullptr) {
        m_hOldPalette =
            ::SelectPalette(m_hDC, static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), FALSE);
        ::RealizePalette(m_hDC);
    }
}

CDefaultPaletteDC::~CDefaultPaletteDC() {
    if (m_hDC != nullptr) {
        ::SelectPalette(m_hDC, m_hOldPalette, TRUE);
        ::RealizePalette(m_hDC);
    }
}
