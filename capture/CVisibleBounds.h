// CVisibleBounds: the one place that knows a window's picture rectangle, the part of the screen its frame
// is drawn on and its copies cover. For a top-level window, the visible frame the desktop compositor
// reports, when it reports one inside the window rectangle; otherwise, and for a child window, its window
// rectangle.
#pragma once

#include <windows.h>

class CVisibleBounds {
public:
    // The picture rectangle of hWnd in screen pixels; empty when hWnd is not a window.
    static RECT Of(HWND hWnd);
};
