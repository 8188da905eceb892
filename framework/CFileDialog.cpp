#include "framework/CFileDialog.h"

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
    m_ofn.hwndOwner = GetSafeOwner(m_pParentWnd);
    const BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}

std::string CFileDialog::GetPathName() const {
    return m_szFileName;
}
