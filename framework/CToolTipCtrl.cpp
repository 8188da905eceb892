#include "framework/CToolTipCtrl.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

// The oldest record layout every version of the common controls takes.
TOOLINFOA ToolInfo(CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = pWnd->m_hWnd;
    ti.uId = nIDTool;
    return ti;
}

} // namespace

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    return CreateEx(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, const std::string& strText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    TOOLINFOA ti = ToolInfo(pWnd, nIDTool);
    if (lpRectTool != nullptr) {
        ti.rect = *lpRectTool;
    }
    ti.lpszText = const_cast<char*>(strText.c_str()); // copied by the tooltip
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::UpdateTipText(const std::string& strText, CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOA ti = ToolInfo(pWnd, nIDTool);
    ti.lpszText = const_cast<char*>(strText.c_str());
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRectTool) {
    TOOLINFOA ti = ToolInfo(pWnd, nIDTool);
    ti.rect = *lpRectTool;
    SendMessage(TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
}

std::string CToolTipCtrl::GetText(CWnd* pWnd, UINT_PTR nIDTool) const {
    // Older common controls ignore the size and copy at most 80 characters.
    char text[1024] = {};
    TOOLINFOA ti = ToolInfo(pWnd, nIDTool);
    ti.lpszText = text;
    SendMessage(TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
    return text;
}
