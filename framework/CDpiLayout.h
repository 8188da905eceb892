// CDpiLayout: lays a dialog out for a new DPI as a fresh start from its template would at that DPI: the
// dialog's font made anew at the same point size for that DPI and given to every control, and every
// control placed at its template position in the dialog units of that font. The positions are taken, in
// dialog units, from the dialog as created; the system's own relayout of dialogs is switched off, so that
// this is the only one.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/CFont.h"

class CDpiLayout {
public:
    // Records the dialog's controls in dialog units; call once the dialog has its controls.
    void Capture(HWND hDlg);
    // Gives the controls the dialog's font at nDpi and places them for it; the dialog takes rcWindow.
    // FALSE when nothing was captured or the font cannot be made.
    BOOL Apply(int nDpi, const RECT& rcWindow);

    // The dialog base units of a font, which dialog units are mapped with: the average width of the letters
    // A to Z and a to z (rounded), and the character height.
    static SIZE BaseUnits(HFONT hFont);
    // The DPI hWnd is shown at: its monitor's under per-monitor awareness, else the display's.
    static int WindowDpi(HWND hWnd);
    // The display's DPI, which windows are shown at unless their monitor has its own.
    static int DisplayDpi();

private:
    struct Item {
        HWND hWnd;
        RECT rcUnits; // left, top, width and height in dialog units
    };

    HWND m_hDlg = nullptr;
    LOGFONTA m_lfDialog{};
    int m_nPoints = 0;
    std::vector<Item> m_items;
    CFont m_font; // the controls' font once Apply has run
};
