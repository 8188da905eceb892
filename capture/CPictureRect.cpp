#include "capture/CPictureRect.h"

CPictureRect::Rect CPictureRect::Choose(bool bTopLevel, const Rect& rcWindow, const FrameReport& report) {
    if (!bTopLevel || !report.bLoaded || report.hr < 0) {
        return rcWindow;
    }
    const Rect& f = report.rcFrame;
    const bool empty = f.right <= f.left || f.bottom <= f.top;
    const bool inside = f.left >= rcWindow.left && f.top >= rcWindow.top && f.right <= rcWindow.right &&
                        f.bottom <= rcWindow.bottom;
    return !empty && inside ? f : rcWindow;
}
