// CToolTipCtrl: a tooltip window owned by another window, with tools identified by their window and id.
// The owner hands it the mouse messages it should react to through RelayEvent.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "framework/CWnd.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // A tool covering lpRectTool (client coordinates of pWnd) that shows strText.
    BOOL AddTool(CWnd* pWnd, const std::string& strText, LPCRECT lpRectTool, UINT_PTR nIDTool);
    void UpdateTipText(const std::string& strText, CWnd* pWnd, UINT_PTR nIDTool);
    // Tool nIDTool of pWnd covers lpRectTool (client coordinates of pWnd) from now on.
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRectTool);
    // The text of tool nIDTool of pWnd.
    std::string GetText(CWnd* pWnd, UINT_PTR nIDTool) const;
    void RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }
};
