// CPictureRect: which rectangle of the screen is a window's picture. A top-level window on a composed
// desktop reports invisible resize borders in its window rectangle; the desktop compositor knows the
// visible frame. The choice between the two is plain arithmetic, kept free of Win32 so that it is tested
// natively on a table of cases.
#pragma once

#include <cstdint>

class CPictureRect {
public:
    // A rectangle in screen pixels, right and bottom exclusive (as RECT).
    struct Rect {
        int32_t left;
        int32_t top;
        int32_t right;
        int32_t bottom;
        bool operator==(const Rect& o) const {
            return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
        }
    };

    // What the compositor said about a window's visible frame: bLoaded is false when its library is
    // missing; hr is the call's HRESULT; rcFrame counts only when hr is a success.
    struct FrameReport {
        bool bLoaded;
        int32_t hr;
        Rect rcFrame;
    };

    // The visible frame when the window is top-level and the report is a success whose rectangle is not
    // empty and lies inside the window rectangle; the window rectangle otherwise. Anything else the
    // compositor says is taken for a fault of its own, and the window's rectangle stays what it was.
    static Rect Choose(bool bTopLevel, const Rect& rcWindow, const FrameReport& report);
};
