#include "TrayHost.h"

#include "framework/CWinApp.h"

namespace {

CWinApp g_app("TrayTest");

const char* HostClass() {
    static const ATOM atom = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "TrayTestHost";
        return ::RegisterClassA(&wc);
    }();
    return atom != 0 ? "TrayTestHost" : nullptr;
}

} // namespace

TrayHost::TrayHost() {
    CreateEx(0, HostClass(), "Tray test host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    g_app.m_pMainWnd = this;
}

TrayHost::~TrayHost() {
    if (g_app.m_pMainWnd == this) {
        g_app.m_pMainWnd = nullptr;
    }
}

LRESULT TrayHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM && reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlType == ODT_MENU) {
        ++m_nDrawItems;
    }
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
        ++m_nIdle;
        if (m_onMenuIdle) {
            m_onMenuIdle();
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

bool TrayHost::OnCommand(WPARAM wParam, LPARAM) {
    m_commands.push_back(LOWORD(wParam));
    return true;
}

void PumpFor(DWORD ms) {
    PumpUntil([] { return false; }, ms);
}

bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (pred()) {
            return true;
        }
        if (::GetTickCount() - start > timeoutMs) {
            return pred();
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}
