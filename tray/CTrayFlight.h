// CTrayFlight: the rectangle that flies between a window and the notification area as the window hides into
// it or comes back from it (the system's caption animation), and where on the taskbar that flight ends.
#pragma once

#include <windows.h>

class CTrayFlight {
public:
    // hWnd's window rectangle flies to the notification area, or from it; nothing without a taskbar.
    static void ToTray(HWND hWnd);
    static void FromTray(HWND hWnd);
    // Where a flight ends on the taskbar hTaskbar: its notification area ("TrayNotifyWnd") up to the clock
    // ("TrayClockWClass"), the taskbar's own rectangle narrowed by whichever of the two it has.
    static RECT Target(HWND hTaskbar);
};
