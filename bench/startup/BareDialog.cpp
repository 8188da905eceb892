// The least a Win32 dialog program does: one modal dialog from a template, ended by its Cancel button.
#include <windows.h>

namespace {

INT_PTR CALLBACK BareProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(hWnd, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
    return static_cast<int>(::DialogBoxParamA(hInstance, MAKEINTRESOURCEA(100), nullptr, BareProc, 0));
}
