#include "capture/CPickFrameWnd.h"

#include "capture/CPickFrameShape.h"
#include "framework/CGdiObject.h"
#include "framework/CRuntimeDll.h"
#include "framework/CWinApp.h"

BEGIN_MESSAGE_MAP(CPickFrameWnd, CWnd)
ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
END_MESSAGE_MAP()

const char* const CPickFrameWnd::kClassName = "QuilletPickFrame";

namespace {

// Layered and transparent: the mouse goes through it to the window beneath, on the band too.
constexpr DWORD kExStyle =
    WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT;

bool RegisterFrameClass() {
    static const ATOM s_atom = [] {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
        // The band is the window's background: it paints itself with no drawing of ours.
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = CPickFrameWnd::kClassName;
        return ::RegisterClassExA(&wc);
    }();
    return s_atom != 0;
}

// Other programs' screen captures leave the window out (Windows 10 2004 and later). Earlier systems refuse
// the value, and then only Quillet's own copies are sure to miss the frame: it hides the frame before each.
void ExcludeFromCapture(HWND hWnd) {
    using SetDisplayAffinityFn = BOOL(WINAPI*)(HWND, DWORD);
    static const auto s_pfnSet = CRuntimeDll::Function<SetDisplayAffinityFn>(::GetModuleHandleA("user32.dll"),
                                                                             "SetWindowDisplayAffinity");
    constexpr DWORD kExcludeFromCapture = 0x11; // WDA_EXCLUDEFROMCAPTURE
    if (s_pfnSet != nullptr) {
        s_pfnSet(hWnd, kExcludeFromCapture);
    }
}

} // namespace

BOOL CPickFrameWnd::Create() {
    if (!RegisterFrameClass() ||
        !CreateEx(kExStyle, kClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr)) {
        return FALSE;
    }
    // Layered only for the mouse's sake: the band itself is opaque.
    ::SetLayeredWindowAttributes(m_hWnd, 0, 255, LWA_ALPHA);
    ExcludeFromCapture(m_hWnd);
    return TRUE;
}

void CPickFrameWnd::ShowOver(const RECT& rc) {
    const CPickFrameShape::Shape shape = CPickFrameShape::Of({rc.left, rc.top, rc.right, rc.bottom});
    if (!shape.bShown) {
        Hide();
        return;
    }
    if (m_hWnd == nullptr && !Create()) {
        return;
    }
    // Without its shape the window would cover the picked one whole: then no frame at all.
    if (!Shape(shape.nWidth, shape.nHeight)) {
        Hide();
        return;
    }
    const bool bShown = IsWindowVisible() != FALSE;
    RECT rcNow{};
    GetWindowRect(&rcNow);
    UINT flags = SWP_NOACTIVATE;
    if (bShown && ::EqualRect(&rcNow, &rc)) {
        flags |= SWP_NOMOVE | SWP_NOSIZE;
    }
    // Shown anew it goes to the top; shown already, it goes back there only when a window took its place.
    if (bShown && !CoveredInOrder()) {
        flags |= SWP_NOZORDER;
    }
    if ((flags & (SWP_NOMOVE | SWP_NOZORDER)) != (SWP_NOMOVE | SWP_NOZORDER)) {
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, rc.left, rc.top, shape.nWidth, shape.nHeight, flags);
    }
    if (!bShown) {
        ShowWindow(SW_SHOWNOACTIVATE);
    }
}

void CPickFrameWnd::Hide() {
    if (m_hWnd != nullptr && IsWindowVisible()) {
        ShowWindow(SW_HIDE);
    }
}

BOOL CPickFrameWnd::Shape(int nWidth, int nHeight) {
    if (m_sizeShaped.cx == nWidth && m_sizeShaped.cy == nHeight) {
        return TRUE;
    }
    const CPickFrameShape::Rect hole = CPickFrameShape::Of({0, 0, nWidth, nHeight}).rcHole;
    CGdiObject<HRGN> band(::CreateRectRgn(0, 0, nWidth, nHeight));
    CGdiObject<HRGN> interior(::CreateRectRgn(hole.left, hole.top, hole.right, hole.bottom));
    if (band.GetSafeHandle() == nullptr || interior.GetSafeHandle() == nullptr ||
        ::CombineRgn(band, band, interior, RGN_DIFF) == ERROR || !::SetWindowRgn(m_hWnd, band, FALSE)) {
        return FALSE;
    }
    band.Detach(); // the window's from here on
    m_sizeShaped = SIZE{nWidth, nHeight};
    return TRUE;
}

bool CPickFrameWnd::CoveredInOrder() const {
    RECT rcOwn{};
    GetWindowRect(&rcOwn);
    for (HWND h = ::GetWindow(m_hWnd, GW_HWNDPREV); h != nullptr; h = ::GetWindow(h, GW_HWNDPREV)) {
        DWORD dwProcessId = 0;
        ::GetWindowThreadProcessId(h, &dwProcessId);
        RECT rc{};
        RECT overlap{};
        if (dwProcessId != ::GetCurrentProcessId() && ::IsWindowVisible(h) && ::GetWindowRect(h, &rc) &&
            ::IntersectRect(&overlap, &rc, &rcOwn)) {
            return true;
        }
    }
    return false;
}

LRESULT CPickFrameWnd::OnNcHitTest(WPARAM, LPARAM) {
    // Quillet's own lookup of the window under the pointer passes through the band to the window beneath.
    return HTTRANSPARENT;
}

LRESULT CPickFrameWnd::OnMouseActivate(WPARAM, LPARAM) {
    return MA_NOACTIVATE;
}
