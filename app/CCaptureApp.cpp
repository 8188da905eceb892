#include "app/CCaptureApp.h"

#include "app/CCaptureDlg.h"

BEGIN_MESSAGE_MAP(CCaptureApp, CWinApp)
ON_COMMAND(kHelpCommand, OnHelp)
END_MESSAGE_MAP()

CCaptureApp theApp;

BOOL CCaptureApp::InitInstance() {
    // The mutex stays owned until the process ends: that is what keeps a second start away.
    ::CreateMutexA(nullptr, TRUE, m_pszAppName);
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        return FALSE;
    }
    SetDialogBkColor(RGB(160, 180, 220), RGB(0, 0, 0));

    CCaptureDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
