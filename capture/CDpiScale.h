// CDpiScale: where a part of a window, as the screen shows it, lies in the window's own pixels. A program
// that is not aware of a monitor's scale draws at the dots per inch it believes in, and the system stretches
// that picture onto the screen; Quillet sees the stretched rectangle. Plain arithmetic, tested natively.
#pragma once

#include <cstdint>

#include "capture/CPictureRect.h"

class CDpiScale {
public:
    // How a window's program handles the scale of the screen, as the system reports it.
    enum class Awareness {
        Unknown,    // the system cannot tell (before Windows 8.1): nothing is scaled
        Unaware,    // draws at 96 dots per inch wherever it is
        GdiScaled,  // unaware, but the system has GDI draw it at the monitor's scale (Windows 10 1809 and
                    // later)
        System,     // draws at the dots per inch of the session's start, on every monitor
        PerMonitor, // draws at each monitor's own scale: what the screen shows is what it drew
    };

    // What the system says about a window; a value it could not tell is 0.
    struct Report {
        Awareness awareness;
        uint32_t nWindowDpi;  // the window's own dots per inch (Windows 10 1607 and later)
        uint32_t nSystemDpi;  // the session's dots per inch
        uint32_t nMonitorDpi; // the dots per inch of the monitor the window is on
    };

    // The dots per inch the window draws at; 0 when unknown, and then nothing is scaled.
    static uint32_t DrawingDpi(const Report& report);

    // rc, a rectangle in screen pixels relative to the window's top-left corner, in the window's own pixels:
    // each edge scaled by the window's dots per inch over the monitor's, to the nearest pixel. rc itself when
    // the report tells no scale, or when a scaled edge would not fit in 32 bits.
    static CPictureRect::Rect ToWindow(const CPictureRect::Rect& rc, const Report& report);
};
