// CDwmCloak: asks the desktop compositor whether it hides a window although the window is visible to the
// system: a window on another virtual desktop, or a suspended modern program (Windows 8 and later). This is
// all this source holds: a test program links a source of its own with another IsCloaked in its place.
#pragma once

#include <windows.h>

class CDwmCloak {
public:
    // False where the compositor cannot tell: then nothing is hidden by it.
    static bool IsCloaked(HWND hWnd);
};
