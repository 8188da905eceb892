#include "framework/CPaintDC.h"

#include "framework/AfxAssert.h"
#include "framework/CWnd.h"

namespace {

// Only a live window has anything to paint: any other is the caller's mistake.
HWND PaintedWindow(CWnd* pWnd) {
    AFX_ASSERT(pWnd != nullptr && ::IsWindow(pWnd->m_hWnd));
    return pWnd->m_hWnd;
}

} // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(PaintedWindow(pWnd)) {
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    m_hDC = nullptr;
}
