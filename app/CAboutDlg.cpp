#include "app/CAboutDlg.h"

#include "res/resource.h"

namespace {

// The same light blue the application gives every dialog, so the animation's clear pixels blend in.
const COLORREF kDialogBackground = RGB(160, 180, 220);

} // namespace

const char* const CAboutDlg::kMailTarget = "mailto:linmo@quillet.cn";

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUT, nullptr) {}

// The animation's thread is stopped by its control's destructor, before the frames go.
CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ANIMATION, m_picAnimation);
    DDX_Control(pDX, IDC_MAIL_LINK, m_lnkMail);
    DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_btnOK.SetSkin(IDB_BUTTON_SKIN, 5, 5, 5, 5, 4);
    m_lnkMail.SetLinkTarget(kMailTarget);
    m_lnkMail.SetUnderlined(FALSE);
    if (m_picAnimation.LoadFromResource(MAKEINTRESOURCEA(IDR_GIF_ANIMATION), "GIF")) {
        m_picAnimation.SetBackground(kDialogBackground);
        m_picAnimation.Play();
    }
    return TRUE;
}
