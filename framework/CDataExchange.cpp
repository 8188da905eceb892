#include "framework/CDataExchange.h"

#include "framework/CSystemText.h"
#include "framework/CWnd.h"

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd == nullptr) {
        rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
    HWND hCtl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
    if (hCtl == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = CWnd::FromHandle(hCtl)->GetWindowText();
    } else {
        ::SetWindowTextA(hCtl, value.c_str());
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::u8string& value) {
    HWND hCtl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
    if (hCtl == nullptr) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = CSystemText::ToProgram(CWnd::FromHandle(hCtl)->GetWindowText());
    } else {
        ::SetWindowTextA(hCtl, CSystemText(value).c_str());
    }
}
