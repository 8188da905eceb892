#include "framework/CThreadState.h"

#include "framework/CDC.h"
#include "framework/CMenu.h"
#include "framework/CWnd.h"

namespace {

void SetWindowHandle(CWnd& wnd, HWND h) {
    wnd.m_hWnd = h;
}
void SetMenuHandle(CMenu& menu, HMENU h) {
    menu.m_hMenu = h;
}
void SetDCHandle(CDC& dc, HDC h) {
    dc.m_hDC = h;
}

} // namespace

CThreadState::CThreadState() : m_windows(SetWindowHandle), m_menus(SetMenuHandle), m_dcs(SetDCHandle) {}

CThreadState::~CThreadState() {
    if (m_hCbtHook != nullptr) {
        ::UnhookWindowsHookEx(m_hCbtHook);
    }
}

CThreadState& CThreadState::Get() {
    static thread_local CThreadState state;
    return state;
}

void CThreadState::EnsureCbtHook() {
    if (m_hCbtHook == nullptr) {
        m_hCbtHook = ::SetWindowsHookExA(WH_CBT, AfxCbtHookProc, nullptr, ::GetCurrentThreadId());
    }
}

void CThreadState::OnIdle() {
    m_windows.DeleteTemporaries();
    m_menus.DeleteTemporaries();
    m_dcs.DeleteTemporaries();
}
