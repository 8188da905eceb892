// CDialogColors: the program-wide dialog background and text colours. Once set, every dialog of the
// program is painted in them: the framework's dialogs through their colour handler, and dialogs the system
// makes for us (message boxes, common dialogs) through CSystemDialogHook.
#pragma once

#include <windows.h>

class CDialogColors {
public:
    static void Set(COLORREF crBk, COLORREF crText);
    static bool IsSet();
    static COLORREF Background();
    // The brush for a colour request to dialog hWndDlg from hWndCtl, with the DC's colours set; null when the
    // request is not one the dialog colours answer (not a dialog, an edit field, colours not set).
    static HBRUSH Apply(HWND hWndDlg, HDC hdc, HWND hWndCtl, UINT nCtlColor);
};
