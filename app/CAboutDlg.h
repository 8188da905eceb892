// CAboutDlg: the About box: icon, product, copyright and author lines, a mail link, a looping animation
// and a skinned OK button. Each opening is a new modal dialog; it keeps nothing between openings.
#pragma once

#include "controls/CGifPicture.h"
#include "controls/CLinkLabel.h"
#include "controls/CSkinButton.h"
#include "framework/CDialog.h"
#include "framework/CDpiLayout.h"

class CAboutDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    CAboutDlg();
    ~CAboutDlg() override;

    // Where the mail link writes to.
    static const char* const kMailTarget;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The box moved to a monitor of another scale, or the scale changed: laid out as a fresh start there,
    // the link in its font for that scale and the animation at its new place.
    LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);

    CGifPicture m_picAnimation;
    CLinkLabel m_lnkMail;
    CSkinButton m_btnOK;
    CDpiLayout m_dpiLayout;
};
