// CFileDialog: the system's open or save dialog, set up the way MFC's is: a default extension, an initial
// file name, the flags, and a filter in MFC's bar-separated form ("Bitmaps|*.bmp||"), all of them the
// program's own texts (see CSystemText). DoModal runs the dialog owned by the parent, or by the main window
// when there is none, and gives IDOK, IDCANCEL, or -1 when the
// dialog cannot be shown.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <string>

#include "framework/CDialog.h"

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, const char8_t* lpszDefExt = nullptr,
                         const char8_t* lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const char8_t* lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    // The dialog's caption instead of the system's "Save As" or "Open".
    void SetTitle(const char8_t* lpszTitle);

    // IDOK when the user chose a file, IDCANCEL when the user cancelled, -1 when the dialog could not be
    // shown (the common dialogs' library, or one it needs, cannot be loaded, for example).
    INT_PTR DoModal() override;
    // The full path of the chosen file, in the process's code page.
    std::string GetPathName() const;

    // MFC's filter form, in the process's code page, turned into the platform's: each '|' becomes a NUL,
    // whole characters only (in a double-byte code page a trail byte may have the value of '|').
    static std::string FilterFromBars(const std::string& strFilter);

    // The settings the dialog runs with, in the process's code page; callers may adjust them before DoModal.
    // The dialog itself is asked in UTF-16: afterwards nFilterIndex and Flags hold its answers, and lpstrFile
    // and GetPathName the chosen file.
    OPENFILENAMEA m_ofn{};

    // Room for the longest path the system takes, and its NUL, in UTF-16 units, as the dialog is asked.
    static constexpr size_t kFileNameUnits = 32767 + 1;

private:
    BOOL m_bOpenFileDialog;
    std::string m_strDefExt;
    std::string m_strFilter;
    std::string m_strTitle;
    std::string m_strFileName;
};
