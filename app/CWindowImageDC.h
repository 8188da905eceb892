// CWindowImageDC: a DC that reaches the whole image of a window, title bar and borders included, with
// the offset of the window's picture rectangle (CVisibleBounds) inside it. A top-level window is reached
// through its own window DC. A child window is reached through the window DC of its top-level ancestor,
// not clipped to children, at the child's offset: drawing into or copying from the window DC of another
// program's child window does not reach the screen on every platform (under Wine it gives black).
#pragma once

#include <windows.h>

#include "framework/CBitmap.h"
#include "framework/CDC.h"

class CWindowImageDC : public CDC {
public:
    explicit CWindowImageDC(HWND hWnd);
    ~CWindowImageDC() override;

    // Copies the window's picture rectangle into a new bitmap compatible with this DC; FALSE when there is
    // no DC, the rectangle is empty or the bitmap cannot be made. A copy that comes back (nearly) all black
    // while the screen in the same rectangle is not, as a window drawn by the graphics card does, is
    // replaced by the screen's pixels there.
    BOOL CopyImage(CBitmap& bitmap);

    // Where the picture rectangle's top-left corner lies in this DC.
    POINT m_ptOrigin{0, 0};
    // The window's picture rectangle in screen coordinates.
    RECT m_rcWindow{0, 0, 0, 0};

private:
    HWND m_hWndDC = nullptr; // the window whose DC this is
};
