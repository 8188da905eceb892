// CWindowImageDC: a DC that reaches the whole image of a window, title bar and borders included, with
// the offset of the window's picture rectangle (CPictureRect) inside it. A top-level window is reached
// through its own window DC. A child window is reached through the window DC of its top-level ancestor,
// not clipped to children, at the child's offset: drawing into or copying from the window DC of another
// program's child window does not reach the screen on every platform (under Wine it gives black).
// Copies hold the picture as the screen shows it, in Quillet's (physical) pixels, whatever scale the
// window's program draws at.
#pragma once

#include <windows.h>

#include "capture/CCopyChoice.h"
#include "capture/CDpiScale.h"
#include "framework/CBitmap.h"
#include "framework/CDC.h"

class CWindowImageDC : public CDC {
public:
    explicit CWindowImageDC(HWND hWnd);
    ~CWindowImageDC() override;

    // Copies the window's picture rectangle into a bitmap compatible with this DC, at the rectangle's size
    // (bitmap itself when it already is such a one, else a new one): a window the system scales is copied at
    // its own scale and stretched to it. FALSE when there is no DC, the rectangle is empty, the bitmap cannot
    // be made, or the window is minimised or hidden by the compositor. A copy that comes back (nearly) all
    // black, as a window drawn by the graphics card does, is replaced by the window's full content, else by
    // the screen's pixels there when no other program's window lies over it (see CCopyChoice).
    BOOL CopyImage(CBitmap& bitmap);

private:
    // The copies CCopyChoice asks for, each into a bitmap of the picture rectangle's size.
    CCopyChoice::Copy CopyWindowDC(const CDpiScale::Report& dpi, CBitmap& bitmap);
    CCopyChoice::Copy CopyFullContent(const CDpiScale::Report& dpi, CBitmap& bitmap);
    CCopyChoice::Copy CopyScreen(CBitmap& bitmap);

    // Where the picture rectangle's top-left corner lies in this DC.
    POINT m_ptOrigin{0, 0};
    // The window's picture rectangle in screen coordinates.
    RECT m_rcPicture{0, 0, 0, 0};
    HWND m_hWndPicked = nullptr; // the window whose picture this is
    HWND m_hWndDC = nullptr;     // the window whose DC this is
};
