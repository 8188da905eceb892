#include "capture/CVisibleBounds.h"

#include "capture/CDwmFrameBounds.h"
#include "capture/CPictureRect.h"

RECT CVisibleBounds::Of(HWND hWnd) {
    // Quillet is per-monitor DPI aware: the window rectangle is in physical pixels, as the frame bounds are.
    RECT rc{0, 0, 0, 0};
    if (!::GetWindowRect(hWnd, &rc)) {
        return RECT{0, 0, 0, 0};
    }
    HWND hRoot = ::GetAncestor(hWnd, GA_ROOT);
    const bool bTopLevel = hRoot == nullptr || hRoot == hWnd;
    // A child window is not asked about: the compositor frames top-level windows only.
    const CPictureRect::FrameReport report =
        bTopLevel ? CDwmFrameBounds::Query(hWnd) : CPictureRect::FrameReport{false, 0, {0, 0, 0, 0}};
    const CPictureRect::Rect chosen =
        CPictureRect::Choose(bTopLevel, {rc.left, rc.top, rc.right, rc.bottom}, report);
    return RECT{chosen.left, chosen.top, chosen.right, chosen.bottom};
}
