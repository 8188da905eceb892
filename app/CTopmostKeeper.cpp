#include "app/CTopmostKeeper.h"

namespace {

const char kKeeperProp[] = "Quillet.TopmostKeeper";
constexpr UINT_PTR kTimerId = 0x7F17;

bool OfOtherProgram(HWND hWnd) {
    DWORD pid = 0;
    return hWnd != nullptr && ::GetWindowThreadProcessId(hWnd, &pid) != 0 && pid != ::GetCurrentProcessId();
}

} // namespace

CTopmostKeeper::~CTopmostKeeper() {
    Stop();
}

void CTopmostKeeper::Keep(HWND hWnd) {
    Stop();
    m_hWnd = hWnd;
    m_hLastForeground = ::GetForegroundWindow();
    m_nChecksLeft = 0;
    ::SetPropA(hWnd, kKeeperProp, this);
    // A timer with its own procedure: its ticks never reach the window's message handlers.
    ::SetTimer(hWnd, kTimerId, kPeriodMs, OnTick);
}

void CTopmostKeeper::Stop() {
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
        ::KillTimer(m_hWnd, kTimerId);
        ::RemovePropA(m_hWnd, kKeeperProp);
    }
    m_hWnd = nullptr;
}

void CALLBACK CTopmostKeeper::OnTick(HWND hWnd, UINT, UINT_PTR, DWORD) {
    if (auto* pKeeper = static_cast<CTopmostKeeper*>(::GetPropA(hWnd, kKeeperProp))) {
        pKeeper->Check();
    }
}

void CTopmostKeeper::Check() {
    HWND hForeground = ::GetForegroundWindow();
    if (hForeground != m_hLastForeground) {
        m_hLastForeground = hForeground;
        m_nChecksLeft = kChecksAfterChange;
    }
    if (m_nChecksLeft == 0) {
        return;
    }
    --m_nChecksLeft;
    if (!::IsWindowVisible(m_hWnd) || !OfOtherProgram(hForeground) || OtherProgramAbove()) {
        return;
    }
    constexpr UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, flags);
}

bool CTopmostKeeper::OtherProgramAbove() const {
    RECT rcOwn{};
    ::GetWindowRect(m_hWnd, &rcOwn);
    for (HWND h = ::GetWindow(m_hWnd, GW_HWNDPREV); h != nullptr; h = ::GetWindow(h, GW_HWNDPREV)) {
        RECT rc{};
        RECT overlap{};
        if (::IsWindowVisible(h) && OfOtherProgram(h) && ::GetWindowRect(h, &rc) &&
            ::IntersectRect(&overlap, &rc, &rcOwn)) {
            return true;
        }
    }
    return false;
}
