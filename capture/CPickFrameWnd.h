// CPickFrameWnd: the pick frame, a window of Quillet's own laid over the picked window: a black band along
// the edges of its picture rectangle, cut out by a window region so that the interior shows through
// untouched. Nothing is drawn into the picked window, so the frame shows on any window, whatever draws it
// (the desktop compositor, the graphics card) and whether or not its program answers. The window is topmost,
// never activated, transparent to the mouse, missing from the taskbar, and kept out of screen captures where
// the system offers that.
#pragma once

#include "framework/CWnd.h"

class CPickFrameWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    // Lays the frame over rc (a picture rectangle in screen pixels) above every other window and shows it
    // without activating it. The window is made at the first call; an empty rc hides it.
    void ShowOver(const RECT& rc);
    // Hides the frame; the windows under it repaint what it covered.
    void Hide();

    static const char* const kClassName;

protected:
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);

private:
    BOOL Create();
    // Gives the window the frame's shape for a rectangle of this size; TRUE when it has it.
    BOOL Shape(int nWidth, int nHeight);
    // Whether a window of another program lies above the frame in the window order and over it: a topmost
    // window activated since the frame was shown.
    bool CoveredInOrder() const;

    SIZE m_sizeShaped{0, 0}; // the size the window's region was made for
};
