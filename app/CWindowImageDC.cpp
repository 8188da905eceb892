#include "app/CWindowImageDC.h"

#include "framework/CRect.h"
#include "framework/CScopedSelect.h"

CWindowImageDC::CWindowImageDC(HWND hWnd) {
    ::GetWindowRect(hWnd, &m_rcWindow);
    HWND hRoot = ::GetAncestor(hWnd, GA_ROOT);
    if (hRoot == nullptr || hRoot == hWnd) {
        m_hWndDC = hWnd;
        m_hDC = ::GetWindowDC(hWnd);
        return;
    }
    RECT rcRoot{};
    ::GetWindowRect(hRoot, &rcRoot);
    m_ptOrigin = POINT{m_rcWindow.left - rcRoot.left, m_rcWindow.top - rcRoot.top};
    m_hWndDC = hRoot;
    m_hDC = ::GetDCEx(hRoot, nullptr, DCX_WINDOW | DCX_CACHE);
}

CWindowImageDC::~CWindowImageDC() {
    if (m_hDC != nullptr) {
        ::ReleaseDC(m_hWndDC, m_hDC);
    }
    m_hDC = nullptr;
}

BOOL CWindowImageDC::CopyImage(CBitmap& bitmap) {
    const CRect rc(m_rcWindow);
    CDC memDC;
    if (m_hDC == nullptr || rc.IsRectEmpty() || !memDC.CreateCompatibleDC(m_hDC) ||
        !bitmap.CreateCompatibleBitmap(m_hDC, rc.Width(), rc.Height())) {
        return FALSE;
    }
    CScopedSelect selectBitmap(memDC, bitmap);
    return memDC.BitBlt(0, 0, rc.Width(), rc.Height(), m_hDC, m_ptOrigin.x, m_ptOrigin.y, SRCCOPY);
}
