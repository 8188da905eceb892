#include "framework/CFileDialog.h"

#include "framework/COle32.h"
#include "framework/CRuntimeDll.h"
#include "framework/CWinApp.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                         DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt ? lpszDefExt : ""),
      m_strFilter(lpszFilter ? FilterFromBars(lpszFilter) : std::string()) {
    m_pParentWnd = pParentWnd;
    if (lpszFileName != nullptr) {
        ::lstrcpynA(m_szFileName, lpszFileName, MAX_PATH);
    }
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrDefExt = lpszDefExt ? m_strDefExt.c_str() : nullptr;
    m_ofn.lpstrFilter = lpszFilter ? m_strFilter.c_str() : nullptr;
}

std::string CFileDialog::FilterFromBars(const char* lpszFilter) {
    std::string filter(lpszFilter);
    for (size_t i = 0; i < filter.size(); ++i) {
        if (::IsDBCSLeadByte(static_cast<BYTE>(filter[i])) && i + 1 < filter.size()) {
            ++i;
        } else if (filter[i] == '|') {
            filter[i] = '\0';
        }
    }
    // The platform's list ends with an empty string; c_str() adds the last NUL of the two.
    if (filter.empty() || filter.back() != '\0') {
        filter.push_back('\0');
    }
    return filter;
}

INT_PTR CFileDialog::DoModal() {
    // The common dialogs are loaded with the first file dialog, not with the program.
    using GetFileNameFn = BOOL(WINAPI*)(LPOPENFILENAMEA);
    using ExtendedErrorFn = DWORD(WINAPI*)();
    static const HMODULE s_hDialogs = CRuntimeDll::Load("comdlg32.dll");
    const auto pfnGetFileName = CRuntimeDll::Function<GetFileNameFn>(
        s_hDialogs, m_bOpenFileDialog ? "GetOpenFileNameA" : "GetSaveFileNameA");
    const auto pfnExtendedError = CRuntimeDll::Function<ExtendedErrorFn>(s_hDialogs, "CommDlgExtendedError");
    // The dialog works through COM: without the COM library it cannot run, and Wine's ends the program
    // inside the call instead of failing it.
    if (pfnGetFileName == nullptr || pfnExtendedError == nullptr || !COle32::Get().Ready()) {
        return -1;
    }
    m_ofn.hwndOwner = GetSafeOwner(m_pParentWnd);
    if (pfnGetFileName(&m_ofn)) {
        return IDOK;
    }
    // A dialog that could not be made (the libraries it needs missing, no memory) is not a user's cancel.
    return pfnExtendedError() == 0 ? IDCANCEL : -1;
}

std::string CFileDialog::GetPathName() const {
    return m_szFileName;
}
