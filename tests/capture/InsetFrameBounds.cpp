// Linked only into QuilletInset.exe, in place of the compositor query: every top-level window reports a
// drawn frame 7 pixels inside its window rectangle on the left, the right and the bottom, as a resizable
// window's invisible borders are at 100 % on Windows 10 and 11; a child window gets E_HANDLE, as there.
#include <windows.h>

#include "capture/CDwmFrameBounds.h"
#include "InsetFrameBounds.h"

CPictureRect::FrameReport CDwmFrameBounds::Query(HWND hWnd) {
    RECT rc{};
    if (::GetAncestor(hWnd, GA_ROOT) != hWnd || !::GetWindowRect(hWnd, &rc)) {
        return {true, E_HANDLE, {0, 0, 0, 0}};
    }
    return {true,
            S_OK,
            {rc.left + kInvisibleBorder, rc.top, rc.right - kInvisibleBorder, rc.bottom - kInvisibleBorder}};
}
