// CFileDialog: the system's open or save dialog, set up the way MFC's is: a default extension, an initial
// file name, the flags, and a filter in MFC's bar-separated form ("Bitmaps|*.bmp||"). DoModal runs the
// dialog owned by the parent, or by the main window when there is none, and gives IDOK, IDCANCEL, or -1
// when the dialog cannot be shown.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <string>

#include "framework/CDialog.h"

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr,
                         const char* lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const char* lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    // IDOK when the user chose a file, IDCANCEL when the user cancelled, -1 when the dialog could not be
    // shown (the common dialogs' library, or one it needs, cannot be loaded, for example).
    INT_PTR DoModal() override;
    // The full path of the chosen file.
    std::string GetPathName() const;

    // MFC's filter form turned into the platform's: each '|' becomes a NUL, whole characters only (in a
    // double-byte code page a trail byte may have the value of '|').
    static std::string FilterFromBars(const char* lpszFilter);

    // The settings the dialog runs with; callers may adjust them before DoModal (the title, for example).
    OPENFILENAMEA m_ofn{};

private:
    BOOL m_bOpenFileDialog;
    std::string m_strDefExt;
    std::string m_strFilter;
    char m_szFileName[MAX_PATH] = {};
};
