#include "framework/CDialogColors.h"

#include "framework/CBrush.h"
#include "framework/CWnd.h"

namespace {

struct Colors {
    bool set = false;
    COLORREF bk = 0;
    COLORREF text = 0;
    CBrush brush;
};

Colors& State() {
    static Colors colors;
    return colors;
}

} // namespace

void CDialogColors::Set(COLORREF crBk, COLORREF crText) {
    Colors& c = State();
    c.bk = crBk;
    c.text = crText;
    c.brush.CreateSolidBrush(crBk);
    c.set = true;
}

bool CDialogColors::IsSet() {
    return State().set;
}

COLORREF CDialogColors::Background() {
    return State().bk;
}

HBRUSH CDialogColors::Apply(HWND hWndDlg, HDC hdc, HWND hWndCtl, UINT nCtlColor) {
    const Colors& c = State();
    if (!c.set || !CWnd::IsOfClass(hWndDlg, "#32770")) {
        return nullptr;
    }
    switch (nCtlColor) {
    case CTLCOLOR_DLG:
    case CTLCOLOR_MSGBOX:
        break;
    case CTLCOLOR_STATIC:
        // Read-only edit fields and combo boxes ask as statics too; they keep the system's look.
        if (CWnd::IsOfClass(hWndCtl, "Edit") || CWnd::IsOfClass(hWndCtl, "ComboBox") ||
            CWnd::IsOfClass(hWndCtl, "ComboBoxEx32")) {
            return nullptr;
        }
        break;
    default:
        return nullptr;
    }
    ::SetBkColor(hdc, c.bk);
    ::SetTextColor(hdc, c.text);
    return c.brush;
}
