#include "framework/CFileDialog.h"

#include <string_view>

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
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.lpstrFile = m_strFileName.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_strFileName.size() + 1);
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

namespace {

// The bytes of a list of NUL-ended strings that ends with an empty one, both NULs counted.
size_t ListBytes(const char* pList) {
    size_t n = 0;
    while (pList[n] != '\0' || pList[n + 1] != '\0') {
        ++n;
    }
    return n + 2;
}

} // namespace

INT_PTR CFileDialog::DoModal() {
    // The common dialogs are loaded with the first file dialog, not with the program.
    using GetFileNameFn = BOOL(WINAPI*)(LPOPENFILENAMEW);
    using ExtendedErrorFn = DWORD(WINAPI*)();
    static const HMODULE s_hDialogs = CRuntimeDll::Load("comdlg32.dll");
    const auto pfnGetFileName = CRuntimeDll::Function<GetFileNameFn>(
        s_hDialogs, m_bOpenFileDialog ? "GetOpenFileNameW" : "GetSaveFileNameW");
    const auto pfnExtendedError = CRuntimeDll::Function<ExtendedErrorFn>(s_hDialogs, "CommDlgExtendedError");
    // The dialog works through COM: without the COM library it cannot run, and Wine's ends the program
    // inside the call instead of failing it.
    if (pfnGetFileName == nullptr || pfnExtendedError == nullptr || !COle32::Get().Ready()) {
        return -1;
    }
    m_ofn.hwndOwner = GetSafeOwner(m_pParentWnd);
    // Asked in UTF-16 with the settings in m_ofn: the "A" form would copy the room for the name into two
    // blocks of twice its size on the process heap at every opening, and among the other large blocks there
    // (a capture's clipboard data) that heap kept committing more (measured under Wine, 6.4 KiB a save).
    const std::wstring filter =
        m_ofn.lpstrFilter
            ? CSystemText::ToWide(std::string_view(m_ofn.lpstrFilter, ListBytes(m_ofn.lpstrFilter)))
            : std::wstring();
    const std::wstring defExt = m_ofn.lpstrDefExt ? CSystemText::ToWide(m_ofn.lpstrDefExt) : std::wstring();
    const std::wstring title = m_ofn.lpstrTitle ? CSystemText::ToWide(m_ofn.lpstrTitle) : std::wstring();
    const std::wstring initialDir =
        m_ofn.lpstrInitialDir ? CSystemText::ToWide(m_ofn.lpstrInitialDir) : std::wstring();
    std::wstring file = CSystemText::ToWide(m_ofn.lpstrFile);
    file.resize(kFileNameUnits, L'\0');
    file.back() = L'\0';
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_ofn.hwndOwner;
    ofn.hInstance = m_ofn.hInstance;
    ofn.lpstrFilter = m_ofn.lpstrFilter ? filter.c_str() : nullptr;
    ofn.nFilterIndex = m_ofn.nFilterIndex;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = m_ofn.lpstrInitialDir ? initialDir.c_str() : nullptr;
    ofn.lpstrTitle = m_ofn.lpstrTitle ? title.c_str() : nullptr;
    ofn.Flags = m_ofn.Flags;
    ofn.lpstrDefExt = m_ofn.lpstrDefExt ? defExt.c_str() : nullptr;
    if (!pfnGetFileName(&ofn)) {
        // A dialog that could not be made (the libraries it needs missing, no memory) is not a user's cancel.
        return pfnExtendedError() == 0 ? IDCANCEL : -1;
    }
    m_ofn.nFilterIndex = ofn.nFilterIndex;
    m_ofn.Flags = ofn.Flags;
    // Back in the process's code page, as the "A" form gives it.
    m_strFileName = CSystemText::FromWide(file.c_str());
    m_ofn.lpstrFile = m_strFileName.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_strFileName.size() + 1);
    return IDOK;
}

std::string CFileDialog::GetPathName() const {
    return m_strFileName.c_str();
}
