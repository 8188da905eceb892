// CDataExchange and the DDX_ functions: a dialog's DoDataExchange binds controls to member objects
// (DDX_Control subclasses them) and moves texts between controls and members (DDX_Text).
#pragma once

#include <windows.h>

#include <string>

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_pDlgWnd(pDlgWnd), m_bSaveAndValidate(bSaveAndValidate) {}

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate; // TRUE: controls to members; FALSE: members to controls
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
// The same for one of the program's own texts (see CSystemText).
void DDX_Text(CDataExchange* pDX, int nIDC, std::u8string& value);
