#include "framework/CDC.h"

#include "framework/CSystemText.h"
#include "framework/CThreadState.h"

CDC::~CDC() {
    DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC) {
    return CThreadState::Get().m_dcs.FromHandle(hDC);
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    return CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
}

BOOL CDC::CreateCompatibleDC(HDC hDC) {
    DeleteDC();
    m_hDC = ::CreateCompatibleDC(hDC);
    m_bOwned = m_hDC != nullptr;
    return m_bOwned;
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr || !m_bOwned) {
        return FALSE;
    }
    m_bOwned = false;
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    return ::DeleteDC(hDC);
}

BOOL CDC::Attach(HDC hDC) {
    if (hDC == nullptr || m_hDC != nullptr) {
        return FALSE;
    }
    m_hDC = hDC;
    m_bOwned = false;
    return TRUE;
}

HDC CDC::Detach() {
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    m_bOwned = false;
    return hDC;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF cr) {
    const COLORREF old = ::SetBkColor(m_hDC, cr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF cr) {
    const CRect rc(x, y, x + cx, y + cy);
    FillSolidRect(&rc, cr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF crTopLeft, COLORREF crBottomRight) {
    const int x = lpRect->left;
    const int y = lpRect->top;
    const int cx = lpRect->right - lpRect->left;
    const int cy = lpRect->bottom - lpRect->top;
    FillSolidRect(x, y, cx - 1, 1, crTopLeft);
    FillSolidRect(x, y, 1, cy - 1, crTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, crBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, crBottomRight);
}

int CDC::DrawText(const std::string& str, LPRECT lpRect, UINT nFormat) {
    const std::wstring text = CSystemText::ToWide(str);
    return ::DrawTextW(m_hDC, text.c_str(), static_cast<int>(text.size()), lpRect, nFormat);
}

BOOL CDC::TextOut(int x, int y, const std::string& str) {
    const std::wstring text = CSystemText::ToWide(str);
    return ::TextOutW(m_hDC, x, y, text.c_str(), static_cast<int>(text.size()));
}

CSize CDC::GetTextExtent(const std::string& str) const {
    const std::wstring text = CSystemText::ToWide(str);
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hDC, text.c_str(), static_cast<int>(text.size()), &size);
    return CSize(size);
}
