// The least a program does that starts as Quillet must: the bare dialog, plus a notification-area icon, the
// F3 hot key and a place above other windows, all set up before the dialog shows.
#include <windows.h>

#include <shellapi.h>

namespace {

constexpr UINT kTrayMessage = WM_USER + 100;
constexpr int kHotKey = 1;

NOTIFYICONDATAA TrayIcon(HWND hWnd) {
    NOTIFYICONDATAA nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = hWnd;
    nid.uID = 1;
    return nid;
}

INT_PTR CALLBACK StandInProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        NOTIFYICONDATAA nid = TrayIcon(hWnd);
        nid.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
        nid.uCallbackMessage = kTrayMessage;
        nid.hIcon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
        ::lstrcpynA(nid.szTip, "Stand-in", sizeof nid.szTip);
        ::Shell_NotifyIconA(NIM_ADD, &nid);
        ::RegisterHotKey(hWnd, kHotKey, 0, VK_F3);
        ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        NOTIFYICONDATAA nid = TrayIcon(hWnd);
        ::Shell_NotifyIconA(NIM_DELETE, &nid);
        ::UnregisterHotKey(hWnd, kHotKey);
        ::EndDialog(hWnd, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
    return static_cast<int>(::DialogBoxParamA(hInstance, MAKEINTRESOURCEA(100), nullptr, StandInProc, 0));
}
