#include "framework/CDpiLayout.h"

#include "framework/CClientDC.h"
#include "framework/CRuntimeDll.h"
#include "framework/CScopedSelect.h"

int CDpiLayout::DisplayDpi() {
    CClientDC dcScreen(nullptr);
    const int nDpi = dcScreen.GetSafeHdc() != nullptr ? dcScreen.GetDeviceCaps(LOGPIXELSY) : 0;
    return nDpi > 0 ? nDpi : USER_DEFAULT_SCREEN_DPI;
}

int CDpiLayout::WindowDpi(HWND hWnd) {
    // Windows 10 1607 and later; before that every window is at the display's DPI.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto s_pfnGetDpiForWindow =
        CRuntimeDll::Function<GetDpiForWindowFn>(::GetModuleHandleA("user32.dll"), "GetDpiForWindow");
    const UINT nDpi = s_pfnGetDpiForWindow != nullptr ? s_pfnGetDpiForWindow(hWnd) : 0;
    return nDpi > 0 ? static_cast<int>(nDpi) : DisplayDpi();
}

SIZE CDpiLayout::BaseUnits(HFONT hFont) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE units{0, 0};
    CClientDC dcScreen(nullptr);
    if (dcScreen.GetSafeHdc() == nullptr) {
        return units;
    }
    CScopedSelect selectFont(dcScreen, hFont);
    TEXTMETRICA tm{};
    SIZE extent{0, 0};
    if (::GetTextMetricsA(dcScreen, &tm) && ::GetTextExtentPoint32A(dcScreen, kLetters, 52, &extent)) {
        units = SIZE{(extent.cx / 26 + 1) / 2, tm.tmHeight};
    }
    return units;
}

void CDpiLayout::Capture(HWND hDlg) {
    m_hDlg = hDlg;
    m_items.clear();
    // Windows 10 1703 and later lay dialogs out anew themselves, in their own way: not this one's.
    using SetBehaviorFn = BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS);
    if (const auto pfnSet = CRuntimeDll::Function<SetBehaviorFn>(::GetModuleHandleA("user32.dll"),
                                                                 "SetDialogDpiChangeBehavior")) {
        pfnSet(hDlg, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
    }
    auto hFont = reinterpret_cast<HFONT>(::SendMessageA(hDlg, WM_GETFONT, 0, 0));
    if (hFont == nullptr || ::GetObjectA(hFont, sizeof m_lfDialog, &m_lfDialog) == 0) {
        return;
    }
    m_nPoints =
        ::MulDiv(m_lfDialog.lfHeight < 0 ? -m_lfDialog.lfHeight : m_lfDialog.lfHeight, 72, WindowDpi(hDlg));
    // The base units the dialog was made with. Mapping back to dialog units is exact: a dialog unit is at
    // least a pixel wide and high, so the pixel rounding of the mapping stays below half a unit.
    RECT rcBase{0, 0, 4, 8};
    if (!::MapDialogRect(hDlg, &rcBase) || rcBase.right <= 0 || rcBase.bottom <= 0) {
        return;
    }
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        RECT rc{};
        ::GetWindowRect(hChild, &rc);
        ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
        m_items.push_back({hChild,
                           {::MulDiv(rc.left, 4, rcBase.right), ::MulDiv(rc.top, 8, rcBase.bottom),
                            ::MulDiv(rc.right - rc.left, 4, rcBase.right),
                            ::MulDiv(rc.bottom - rc.top, 8, rcBase.bottom)}});
    }
}

BOOL CDpiLayout::Apply(int nDpi, const RECT& rcWindow) {
    if (m_hDlg == nullptr || m_nPoints == 0 || nDpi <= 0) {
        return FALSE;
    }
    LOGFONTA lf = m_lfDialog;
    lf.lfHeight = -::MulDiv(m_nPoints, nDpi, 72);
    lf.lfWidth = 0;
    CFont font;
    const SIZE units = font.CreateFontIndirect(&lf) ? BaseUnits(font) : SIZE{0, 0};
    if (units.cx <= 0 || units.cy <= 0) {
        return FALSE;
    }
    ::SetWindowPos(m_hDlg, nullptr, rcWindow.left, rcWindow.top, rcWindow.right - rcWindow.left,
                   rcWindow.bottom - rcWindow.top, SWP_NOZORDER | SWP_NOACTIVATE);
    for (const Item& item : m_items) {
        ::SendMessageA(item.hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), FALSE);
        ::MoveWindow(item.hWnd, ::MulDiv(item.rcUnits.left, units.cx, 4),
                     ::MulDiv(item.rcUnits.top, units.cy, 8), ::MulDiv(item.rcUnits.right, units.cx, 4),
                     ::MulDiv(item.rcUnits.bottom, units.cy, 8), FALSE);
    }
    // The controls have let go of the previous font: it can go.
    m_font = std::move(font);
    ::InvalidateRect(m_hDlg, nullptr, TRUE);
    return TRUE;
}
