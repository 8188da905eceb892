// CSystemDialogHook: gives the dialogs the system makes for us (message boxes, common dialogs) the look and
// the place of the framework's own. It has two jobs: it paints them in the program-wide dialog colours
// (CDialogColors), and it centres them after their initialisation by the rule every dialog of the program
// follows (CDialog::InitPlacement). Both are done by a small subclass put on each one as it is created.
#pragma once

#include <windows.h>

class CSystemDialogHook {
public:
    // Called for every window created on a thread that creates framework windows; only dialogs are taken.
    static void ColorAndCenter(HWND hWnd);
};
