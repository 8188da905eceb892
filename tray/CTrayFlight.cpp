#include "tray/CTrayFlight.h"

namespace {

// Narrows the RECT at lParam to the notification area, child by child of the taskbar, and stops at the clock.
BOOL CALLBACK NarrowToNotificationArea(HWND hWnd, LPARAM lParam) {
    auto* pTarget = reinterpret_cast<RECT*>(lParam);
    char className[256] = {};
    ::GetClassNameA(hWnd, className, 255);
    if (::lstrcmpA(className, "TrayNotifyWnd") == 0) {
        ::GetWindowRect(hWnd, pTarget);
        return TRUE;
    }
    if (::lstrcmpA(className, "TrayClockWClass") == 0) {
        RECT rcClock{};
        ::GetWindowRect(hWnd, &rcClock);
        pTarget->right = rcClock.left;
        return FALSE;
    }
    return TRUE;
}

// The flight between hWnd's rectangle and the notification area, in the direction asked for.
void Fly(HWND hWnd, BOOL bToTray) {
    HWND hTaskbar = ::FindWindowA("Shell_TrayWnd", nullptr);
    if (hTaskbar == nullptr) {
        return;
    }
    const RECT rcTray = CTrayFlight::Target(hTaskbar);
    RECT rcWindow{};
    ::GetWindowRect(hWnd, &rcWindow);
    if (bToTray) {
        ::DrawAnimatedRects(hWnd, IDANI_CAPTION, &rcWindow, &rcTray);
    } else {
        ::DrawAnimatedRects(hWnd, IDANI_CAPTION, &rcTray, &rcWindow);
    }
}

} // namespace

void CTrayFlight::ToTray(HWND hWnd) {
    Fly(hWnd, TRUE);
}

void CTrayFlight::FromTray(HWND hWnd) {
    Fly(hWnd, FALSE);
}

RECT CTrayFlight::Target(HWND hTaskbar) {
    RECT rcTray{0, 0, 0, 0};
    ::GetWindowRect(hTaskbar, &rcTray);
    ::EnumChildWindows(hTaskbar, NarrowToNotificationArea, reinterpret_cast<LPARAM>(&rcTray));
    return rcTray;
}
