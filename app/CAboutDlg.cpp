#include "app/CAboutDlg.h"

#include "app/CButtonSkin.h"
#include "framework/CDialogColors.h"
#include "res/resource.h"

namespace {

// The colour this dialog is painted in, so that the animation's clear pixels blend in: the program's dialog
// colour, or the system's face colour where none was set.
COLORREF DialogBackground() {
    return CDialogColors::IsSet() ? CDialogColors::Background() : ::GetSysColor(COLOR_BTNFACE);
}

} // namespace

const char* const CAboutDlg::kMailTarget = "mailto:linmo@quillet.cn";

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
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
    CButtonSkin::Apply(m_btnOK);
    m_lnkMail.SetLinkTarget(kMailTarget);
    m_lnkMail.SetUnderlined(FALSE);
    // Taken before the animation starts, so that its first frame does not wait for this to show. The
    // animation's size is of no account here: it keeps its picture's (see OnDpiChanged).
    m_dpiLayout.Capture(m_hWnd);
    if (m_picAnimation.LoadFromResource(MAKEINTRESOURCEA(IDR_GIF_ANIMATION), "GIF")) {
        m_picAnimation.SetBackground(DialogBackground());
        m_picAnimation.Play();
    }
    return TRUE;
}

LRESULT CAboutDlg::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    const int nDpi = HIWORD(wParam);
    m_dpiLayout.Apply(nDpi, *reinterpret_cast<const RECT*>(lParam));
    m_btnOK.SetDpi(nDpi);
    m_lnkMail.FollowFont();
    m_picAnimation.FitToPicture();
    return 0;
}
