// CLinkLabel: turns a dialog's static text into a link. The text is drawn in link colours (unvisited,
// visited, and a hover colour while the pointer is over it), shows a pointing hand and a tooltip with the
// target, and a click opens the target through the shell, with the web-page program as a fallback.
// Attach it with DDX_Control, then call SetLinkTarget and SetUnderlined, in that order.
#pragma once

#include <string>

#include "framework/CFont.h"
#include "framework/CPoint.h"
#include "framework/CStatic.h"
#include "framework/CToolTipCtrl.h"
#include "framework/MessageMap.h"

class CLinkLabel : public CStatic {
    DECLARE_MESSAGE_MAP()
public:
    CLinkLabel();
    ~CLinkLabel() override;

    void SetLinkTarget(const std::string& strTarget);
    void SetUnderlined(BOOL bUnderline);
    void SetVisitedState(BOOL bVisited);
    // The dialog has given the label a font of its own (laid out for a new DPI): the link font is made anew
    // from it, and the label fits its text again.
    void FollowFont();

    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnLinkClicked();
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);

    // The reason shown for shell result nCode when a target cannot be opened.
    static std::string OpenErrorText(int nCode);

private:
    friend struct LinkLabelProbe; // tests read the state and the tooltip

    void FitToText();
    void LoadHandCursor();
    // The shell's result for target (above 32: opened), or the fallback's.
    int OpenTarget(const std::string& strTarget, int nShowCmd);
    // The default value of hRoot\strSubKey into *pValue; a registry error code, 0 on success.
    static LONG ReadRegistryDefault(HKEY hRoot, const std::string& strSubKey, std::string* pValue);
    void ShowOpenError(int nCode);
    // The control's font with lfUnderline from m_bUnderlined, made the control's font.
    void ApplyLinkFont();

    COLORREF m_crUnvisited;
    COLORREF m_crVisited;
    COLORREF m_crHover;
    BOOL m_bPointerOver = FALSE;
    BOOL m_bTargetOpened = FALSE;
    BOOL m_bUnderlined = TRUE;
    BOOL m_bFitToText = TRUE;
    std::string m_strTarget;
    CFont m_fontLink;
    HCURSOR m_hHandCursor = nullptr; // our own copy
    CToolTipCtrl m_tipTarget;
};
