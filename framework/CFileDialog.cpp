#include "framework/CFileDialog.h"

#include "framework/COle32.h"
#include "framework/CRuntimeDll.h"
#include "framework/CSystemText.h"
#include "framework/CWinApp.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char8_t* lpszDefExt, const char8_t* lpszFileName,
                         DWORD dwFlags, const char8_t* lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(CSystemText(lpszDefExt).str()),
      m_strFilter(lpszFilter ? FilterFromBars(CSystemText(lpszFilter).str()) : std::string()),
      m_strFileName(CSystemText(lpszFileName).str()) {
    m_pParentWnd = pParentWnd;
    m_strFileName.resize(kFileNameBytes, '\0');
    m_strFileName.back() = '\0';
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.lpstrFile = m_strFileName.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_strFileName.size());
    m_ofn.lpstrDefExt = lpszDefExt ? m_strDefExt.c_str() : nullptr;
    m_ofn.lpstrFilter = lpszFilter ? m_strFilter.c_str() : nullptr;
}

void CFileDialog::SetTitle(const char8_t* lpszTitle) {
    m_strTitle = CSystemText(lpszTitle).str();
    m_ofn.lpstrTitle = lpszTitle ? m_strTitle.c_str() : nullptr;
}

std::string CFileDialog::FilterFromBars(const std::string& strFilter) {
    std::string filter(strFilter.c_str());
    const CCharSteps steps = CSystemText::Steps();
    for (size_t i = 0; i < filter.size(); i += steps.Width(filter, i)) {
        if (filter[i] == '|') {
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
    return m_strFileName.c_str();
}
