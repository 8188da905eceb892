// CWindowDpi: asks the system how a window's program handles the screen's scale, and at what scale the
// window and its monitor are (see CDpiScale). Every function is looked up at run time: Windows 7 has none of
// them, Windows 8.1 the monitor's and the process's, Windows 10 1607 and later the window's own. This is all
// this source holds: a test program links a source of its own with another Query in its place.
#pragma once

#include <windows.h>

#include "capture/CDpiScale.h"

class CWindowDpi {
public:
    static CDpiScale::Report Query(HWND hWnd);
};
