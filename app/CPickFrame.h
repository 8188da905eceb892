// CPickFrame: draws the pick frame, the black outline that marks the window F3 will copy, into a DC that
// reaches the window's whole image. The pen is centred on the window's outline, and the drawing is clipped to
// the window's rectangle: a child window is framed through its top-level window's DC, where the outer half of
// the pen would otherwise land on the parent, which the child's repaint does not erase.
#pragma once

#include <windows.h>

class CPickFrame {
public:
    // rc: the window's rectangle in hdc's coordinates. The DC's state is as it was afterwards.
    static void Draw(HDC hdc, const RECT& rc);
};
