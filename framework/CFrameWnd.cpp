/*
 * Registers a default window class on first use, creates top-level windows through CreateEx, and
 * ties the object's life to its window's. Create raises m_bCreating around CreateEx and
 * PostNcDestroy reads it, so a window destroyed during its creation leaves the object alive for
 * Create to finish with.
 */
#include "framework/CFrameWnd.h"

#include "framework/CWinApp.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

namespace {

const char* DefaultFrameClass() {
    static const char kName[] = "QuilletFrame";
    // Registered once, on the first call; a failure is kept as well, so later calls also give
    // null.
    static const ATOM atom = [] {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kName;
        return ::RegisterClassExA(&wc);
    }();
    return atom != 0 ? kName : nullptr;
}

} // namespace

BOOL CFrameWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, DWORD dwExStyle) {
    const char* cls = lpszClassName ? lpszClassName : DefaultFrameClass();
    // With rectDefault, right - left would be 0 - CW_USEDEFAULT, which overflows, so the size is
    // passed as CW_USEDEFAULT itself.
    const bool useDefault = rect.left == CW_USEDEFAULT;
    m_bCreating = true;
    const BOOL created = CreateEx(dwExStyle, cls, lpszWindowName, dwStyle, rect.left, rect.top,
                                  useDefault ? CW_USEDEFAULT : rect.right - rect.left,
                                  useDefault ? CW_USEDEFAULT : rect.bottom - rect.top,
                                  pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr);
    m_bCreating = false;
    return created;
}

void CFrameWnd::PostNcDestroy() {
    // A window refused during its creation is destroyed before Create returns: the caller then deletes.
    if (!m_bCreating) {
        // No member may be touched after this.
        delete this;
    }
}
