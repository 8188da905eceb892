#include "framework/CSystemDialogHook.h"

#include "framework/AfxSystemFrame.h"
#include "framework/CDialog.h"
#include "framework/CDialogColors.h"

namespace {

const char kOldProcProp[] = "Quillet.SystemDialogHook.OldProc";

LRESULT HandleMessage(HWND hWnd, WNDPROC oldProc, UINT message, WPARAM wParam, LPARAM lParam) {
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

LRESULT CALLBACK SystemDialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto oldProc = reinterpret_cast<WNDPROC>(::GetPropA(hWnd, kOldProcProp));
    return AfxCallSystemFrame([&] { return HandleMessage(hWnd, oldProc, message, wParam, lParam); },
                              [&] { return AfxFailedMessageResult(hWnd, message); });
}

} // namespace

void CSystemDialogHook::ColorAndCenter(HWND hWnd) {
    if (!CWnd::IsOfClass(hWnd, "#32770") || ::GetPropA(hWnd, kOldProcProp) != nullptr) {
        return;
    }
    auto oldProc = ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SystemDialogProc));
    ::SetPropA(hWnd, kOldProcProp, reinterpret_cast<HANDLE>(oldProc));
}
