// Modal dialogs: the loop, its end code, the owner's state, data exchange, the pre-translation walk, where
// a dialog is placed after its initialisation, and the program-wide dialog colours on our dialogs and on
// message boxes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "framework/Afx.h"

namespace {

constexpr UINT IDD_TEST = 200;
constexpr int IDC_LABEL = 1001;
constexpr UINT WM_SCRIPT = WM_APP + 10;
constexpr COLORREF kBk = RGB(160, 180, 220);

CWinApp g_app("FrameworkTest");

// Scripted dialog: once shown, it runs the given step from inside its own modal loop.
class ScriptDialog : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    using Step = void (*)(ScriptDialog&);
    explicit ScriptDialog(Step step, CWnd* pParent = nullptr) : CDialog(IDD_TEST, pParent), m_step(step) {}

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_bOwnerEnabledDuringLoop = m_pParentWnd ? m_pParentWnd->IsWindowEnabled() : TRUE;
        PostMessage(WM_SCRIPT);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDOK, m_btnOK);
        DDX_Text(pDX, IDC_LABEL, m_strLabel);
    }
    LRESULT OnScript(WPARAM, LPARAM) {
        m_step(*this);
        return 0;
    }

    class KeyButton : public CButton {
    public:
        BOOL PreTranslateMessage(MSG* pMsg) override {
            if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F5) {
                ++m_nF5;
                return TRUE;
            }
            return FALSE;
        }
        int m_nF5 = 0;
    };

    Step m_step;
    KeyButton m_btnOK;
    std::string m_strLabel = "from the member";
    BOOL m_bOwnerEnabledDuringLoop = TRUE;
};

BEGIN_MESSAGE_MAP(ScriptDialog, CDialog)
ON_MESSAGE(WM_SCRIPT, OnScript)
END_MESSAGE_MAP()

TEST(ModalDialog, EndsWithTheCodeGivenToEndDialogAndReenablesItsOwner) {
    auto* pOwner = new CFrameWnd;
    ASSERT_TRUE(pOwner->Create(nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 100)));
    ScriptDialog dlg([](ScriptDialog& d) { d.EndDialog(42); }, pOwner);
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_FALSE(dlg.m_bOwnerEnabledDuringLoop);
    EXPECT_TRUE(pOwner->IsWindowEnabled());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    pOwner->DestroyWindow();
}

TEST(ModalDialog, DataExchangeBindsControlsAndTexts) {
    static std::string shown;
    static bool boundButton = false;
    ScriptDialog dlg([](ScriptDialog& d) {
        shown = d.GetDlgItem(IDC_LABEL)->GetWindowText();
        boundButton = CWnd::FromHandlePermanent(::GetDlgItem(d.m_hWnd, IDOK)) == &d.m_btnOK;
        ::SetWindowTextA(::GetDlgItem(d.m_hWnd, IDC_LABEL), "typed");
        d.OnOK(); // saves the texts back into the members
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, "from the member");
    EXPECT_TRUE(boundButton);
    EXPECT_EQ(dlg.m_strLabel, "typed");
}

TEST(ModalDialog, KeysGoToTheTargetsObjectFirstThenTheDialogKeys) {
    ScriptDialog dlg([](ScriptDialog& d) {
        HWND hOK = d.m_btnOK.m_hWnd;
        ::PostMessageA(hOK, WM_KEYDOWN, VK_F5, 0);
        ::PostMessageA(hOK, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_btnOK.m_nF5, 1);
}

RECT WorkArea() {
    RECT rc{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

// The two centres within a pixel of each other (odd differences of size round either way).
bool SameCentre(const RECT& a, const RECT& b) {
    return std::abs((a.left + a.right) - (b.left + b.right)) <= 1 &&
           std::abs((a.top + a.bottom) - (b.top + b.bottom)) <= 1;
}

// How a dialog is started and what its initialisation does; where it should then be.
struct PlacementCase {
    const char* name;
    bool withOwner;
    bool modal;
    void (*duringInit)(HWND hDlg);
    enum { CentredOnWorkArea, CentredOnOwner, WhereInitLeftIt } expected;
};

class PlacementDialog : public CDialog {
public:
    PlacementDialog(const PlacementCase& c, CWnd* pOwner) : CDialog(IDD_TEST, pOwner), m_case(c) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (m_case.duringInit != nullptr) {
            m_case.duringInit(m_hWnd);
        }
        ::GetWindowRect(m_hWnd, &m_rcAfterInit);
        PostMessage(WM_COMMAND, IDCANCEL);
        return TRUE;
    }
    void OnCancel() override {
        ::GetWindowRect(m_hWnd, &m_rcShown);
        CDialog::OnCancel();
    }
    const PlacementCase& m_case;
    RECT m_rcAfterInit{};
    RECT m_rcShown{};
};

class DialogPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(DialogPlacement, AfterInitialisation) {
    const PlacementCase& c = GetParam();
    const RECT rcOwner{300, 200, 700, 500};
    CFrameWnd* pOwner = nullptr;
    if (c.withOwner) {
        pOwner = new CFrameWnd;
        ASSERT_TRUE(pOwner->Create(nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(rcOwner)));
    }
    PlacementDialog dlg(c, pOwner);
    if (c.modal) {
        dlg.DoModal();
    } else {
        ASSERT_TRUE(dlg.Create(IDD_TEST, pOwner));
        dlg.GetWindowRect(&dlg.m_rcShown);
        dlg.DestroyWindow();
    }
    const RECT& rc = dlg.m_rcShown;
    switch (c.expected) {
    case PlacementCase::CentredOnWorkArea:
        EXPECT_TRUE(SameCentre(rc, WorkArea())) << rc.left << "," << rc.top;
        break;
    case PlacementCase::CentredOnOwner:
        EXPECT_TRUE(SameCentre(rc, rcOwner)) << rc.left << "," << rc.top;
        break;
    case PlacementCase::WhereInitLeftIt:
        EXPECT_TRUE(::EqualRect(&rc, &dlg.m_rcAfterInit)) << rc.left << "," << rc.top;
        EXPECT_FALSE(SameCentre(rc, WorkArea()));
        break;
    }
    if (pOwner != nullptr) {
        pOwner->DestroyWindow();
    }
}

void MoveTo40x30(HWND h) {
    ::SetWindowPos(h, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
void Show(HWND h) {
    ::ShowWindow(h, SW_SHOW);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogPlacement,
    ::testing::Values(
        PlacementCase{"NoOwner", false, true, nullptr, PlacementCase::CentredOnWorkArea},
        PlacementCase{"DisabledOwner", true, true, nullptr, PlacementCase::CentredOnOwner},
        PlacementCase{"EnabledOwner", true, false, nullptr, PlacementCase::WhereInitLeftIt},
        PlacementCase{"ModelessWithoutOwner", false, false, nullptr, PlacementCase::CentredOnWorkArea},
        PlacementCase{"MovedDuringInit", false, true, MoveTo40x30, PlacementCase::WhereInitLeftIt},
        PlacementCase{"ShownDuringInit", false, true, Show, PlacementCase::WhereInitLeftIt}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

COLORREF ClientPixel(HWND hWnd, int x, int y) {
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC hdc = ::GetDC(hWnd);
    const COLORREF cr = ::GetPixel(hdc, x, y);
    ::ReleaseDC(hWnd, hdc);
    return cr;
}

TEST(DialogColors, PaintOurDialogsAndMessageBoxes) {
    g_app.SetDialogBkColor(kBk, RGB(0, 0, 0));

    static COLORREF dialogPixel = CLR_INVALID;
    ScriptDialog dlg([](ScriptDialog& d) {
        dialogPixel = ClientPixel(d.m_hWnd, 3, 3);
        d.EndDialog(IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(dialogPixel, kBk);

    // The box's own loop serves this timer: read the box, then close it. A box that never shows would
    // leave the loop waiting for ever, so the program ends with a failure instead.
    static COLORREF boxPixel = CLR_INVALID;
    static COLORREF textBackground = CLR_INVALID;
    static int ticksLeft = 50;
    ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND hBox = nullptr;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND h, LPARAM lp) -> BOOL {
                char cls[16] = {};
                ::GetClassNameA(h, cls, sizeof cls);
                if (::lstrcmpA(cls, "#32770") == 0 && ::IsWindowVisible(h)) {
                    *reinterpret_cast<HWND*>(lp) = h;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&hBox));
        if (hBox == nullptr) {
            if (--ticksLeft == 0) {
                ADD_FAILURE() << "the message box did not show within 5 s";
                std::fflush(stdout);
                ::ExitProcess(1);
            }
            return;
        }
        ::KillTimer(nullptr, id);
        boxPixel = ClientPixel(hBox, 2, 2);
        HWND hText = ::GetDlgItem(hBox, 0xFFFF);
        RECT rc{};
        ::GetClientRect(hText, &rc);
        textBackground = ClientPixel(hText, rc.right - 1, rc.bottom - 1);
        ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(AfxMessageBox("colours"), IDOK);
    EXPECT_EQ(boxPixel, kBk);
    EXPECT_EQ(textBackground, kBk);
}

} // namespace
