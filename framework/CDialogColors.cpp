#include "framework/CDialogColors.h"

#include <cstring>

#include "framework/CBrush.h"
#include "framework/CDialog.h"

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

const char kOldProcProp[] = "Quillet.DialogColors.OldProc";

bool HasClass(HWND hWnd, const char* name) {
    char cls[64] = {};
    return hWnd != nullptr && ::GetClassNameA(hWnd, cls, sizeof cls) > 0 && ::lstrcmpiA(cls, name) == 0;
}

LRESULT CALLBACK ColoredDialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto oldProc = reinterpret_cast<WNDPROC>(::GetPropA(hWnd, kOldProcProp));
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        if (HBRUSH hbr = CDialogColors::Apply(hWnd, reinterpret_cast<HDC>(wParam),
                                              reinterpret_cast<HWND>(lParam), message - WM_CTLCOLORMSGBOX)) {
            return reinterpret_cast<LRESULT>(hbr);
        }
    } else if (message == WM_INITDIALOG) {
        const CDialog::InitPlacement placement(hWnd);
        const LRESULT result = ::CallWindowProcA(oldProc, hWnd, message, wParam, lParam);
        placement.Apply();
        return result;
    } else if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc));
        ::RemovePropA(hWnd, kOldProcProp);
    }
    return ::CallWindowProcA(oldProc, hWnd, message, wParam, lParam);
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
    if (!c.set || !HasClass(hWndDlg, "#32770")) {
        return nullptr;
    }
    switch (nCtlColor) {
    case CTLCOLOR_DLG:
    case CTLCOLOR_MSGBOX:
        break;
    case CTLCOLOR_STATIC:
        // Read-only edit fields and combo boxes ask as statics too; they keep the system's look.
        if (HasClass(hWndCtl, "Edit") || HasClass(hWndCtl, "ComboBox") || HasClass(hWndCtl, "ComboBoxEx32")) {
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

void CDialogColors::OnDialogCreated(HWND hWnd) {
    if (!HasClass(hWnd, "#32770") || ::GetPropA(hWnd, kOldProcProp) != nullptr) {
        return;
    }
    auto oldProc = ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ColoredDialogProc));
    ::SetPropA(hWnd, kOldProcProp, reinterpret_cast<HANDLE>(oldProc));
}
