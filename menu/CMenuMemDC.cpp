#include "menu/CMenuMemDC.h"

CMenuMemDC::CMenuMemDC(CDC* pOutputDC, const RECT* pArea) : m_pOutputDC(pOutputDC), m_rcArea(*pArea) {
    if (CreateCompatibleDC(pOutputDC) &&
        m_bmpBuffer.CreateCompatibleBitmap(*pOutputDC, m_rcArea.Width(), m_rcArea.Height())) {
        m_pPrevBitmap = std::make_unique<CScopedSelect>(m_hDC, m_bmpBuffer);
        ::SetWindowOrgEx(m_hDC, m_rcArea.left, m_rcArea.top, nullptr);
        m_bOffscreen = TRUE;
        return;
    }
    // No buffer to be had: the drawing goes to the target directly.
    DeleteDC();
    Attach(pOutputDC->GetSafeHdc());
}

CMenuMemDC::~CMenuMemDC() {
    if (m_bOffscreen) {
        m_pOutputDC->BitBlt(m_rcArea.left, m_rcArea.top, m_rcArea.Width(), m_rcArea.Height(), m_hDC,
                            m_rcArea.left, m_rcArea.top, SRCCOPY);
        m_pPrevBitmap.reset();
    } else {
        Detach();
    }
}
