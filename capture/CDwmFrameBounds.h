// CDwmFrameBounds: the seam of CPictureRect to the desktop compositor: asks it for the frame it draws for a
// window, in physical pixels. dwmapi.dll is loaded when first needed, so that Quillet also runs where it is
// missing. This is all this source holds: a test build of Quillet links a source of its own with another
// Query in its place, to play a compositor that reports invisible borders.
#pragma once

#include <windows.h>

#include "capture/CPictureRect.h"

class CDwmFrameBounds {
public:
    static CPictureRect::FrameReport Query(HWND hWnd);
};
