#include "capture/CPictureRect.h"

#include "capture/CDwmFrameBounds.h"

RECT CPictureRect::Of(HWND hWnd) {
    // Quillet is per-monitor DPI aware: the window rectangle is in physical pixels, as the compositor's are.
    RECT rc{0, 0, 0, 0};
    if (!::GetWindowRect(hWnd, &rc)) {
        return RECT{0, 0, 0, 0};
    }
    HWND hRoot = ::GetAncestor(hWnd, GA_ROOT);
    const bool bTopLevel = hRoot == nullptr || hRoot == hWnd;
    // A child window is not asked about: the compositor frames top-level windows only.
    const FrameReport report = bTopLevel ? CDwmFrameBounds::Query(hWnd) : FrameReport{false, 0, {0, 0, 0, 0}};
    const Rect chosen = Choose(bTopLevel, {rc.left, rc.top, rc.right, rc.bottom}, report);
    return RECT{chosen.left, chosen.top, chosen.right, chosen.bottom};
}
