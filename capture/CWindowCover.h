// CWindowCover: whether another program's window lies over part of a window's picture, so that the screen
// there shows that window and not the picked one. Quillet's own windows never count: they are hidden before
// a copy is taken.
#pragma once

#include <windows.h>

class CWindowCover {
public:
    // Whether a window above hTopLevel in the z-order, of another process, visible and not minimised, not
    // hidden by the compositor and not transparent to the mouse as an overlay is, overlaps rc (screen
    // pixels).
    static bool IsCovered(HWND hTopLevel, const RECT& rc);

private:
    static bool Covers(HWND hWnd, const RECT& rc);
};
