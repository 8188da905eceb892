#include "controls/CBufferedDC.h"

CBufferedDC::CBufferedDC(CDC* pTargetDC, const CRect& rcTarget)
    : m_pBitmap(std::make_unique<CBitmap>()), m_pTargetDC(pTargetDC), m_rcTarget(rcTarget) {
    CreateCompatibleDC(pTargetDC);
    m_pBitmap->CreateCompatibleBitmap(*pTargetDC, rcTarget.Width(), rcTarget.Height());
    m_pOldBitmap.emplace(m_hDC, m_pBitmap->GetSafeHandle());
    ::SetViewportOrgEx(m_hDC, -rcTarget.left, -rcTarget.top, nullptr);
}

CBufferedDC::~CBufferedDC() {
    m_pTargetDC->BitBlt(m_rcTarget.left, m_rcTarget.top, m_rcTarget.Width(), m_rcTarget.Height(), m_hDC,
                        m_rcTarget.left, m_rcTarget.top, SRCCOPY);
}
