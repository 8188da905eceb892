// The About box inside the test: how it is built, how its animation ends when it closes, and what fifty
// openings leave behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>

#include "TestSupport.h"
#include "app/CAboutDlg.h"
#include "res/resource.h"
#include "tests/gif/GifFixture.h"

struct LinkLabelProbe {
    static const CToolTipCtrl& Tip(const CLinkLabel& l) { return l.m_tipTarget; }
};

namespace {

// Opens, lets a test look inside, and closes at once through the cancel command.
class AboutProbe : public CAboutDlg {
public:
    BOOL OnInitDialog() override {
        const BOOL bResult = CAboutDlg::OnInitDialog();
        Inspect();
        PostMessage(WM_COMMAND, IDCANCEL);
        return bResult;
    }
    virtual void Inspect() {}
};

TEST(AboutDialog, IsBuiltAsTheProductsBox) {
    struct Probe : AboutProbe {
        void Inspect() override {
            m_caption = GetWindowText();
            HWND hLink = ::GetDlgItem(m_hWnd, IDC_MAIL_LINK);
            m_linkText = CWnd::FromHandle(hLink)->GetWindowText();
            LOGFONTA lf{};
            ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(hLink, WM_GETFONT, 0, 0)), sizeof lf, &lf);
            m_underlined = lf.lfUnderline != 0;
            m_tip = LinkLabelProbe::Tip(m_lnkMail).GetText(&m_lnkMail, 1);
            ::GetClientRect(::GetDlgItem(m_hWnd, IDC_ANIMATION), &m_rcAnimation);
            m_threadsOpen = testsupport::ThreadsOf(::GetCurrentProcessId());
        }
        std::string m_caption, m_linkText, m_tip;
        bool m_underlined = true;
        RECT m_rcAnimation{};
        std::set<DWORD> m_threadsOpen;
    } dlg;
    const std::set<DWORD> before = testsupport::ThreadsOf(::GetCurrentProcessId());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_caption, "关于 Quillet");
    EXPECT_EQ(dlg.m_linkText, "写信给我");
    EXPECT_FALSE(dlg.m_underlined);
    EXPECT_EQ(dlg.m_tip, "mailto:linmo@quillet.cn");
    // The animation (60 by 30 pixels) plays on a thread of its own, which is gone with the box.
    EXPECT_EQ(dlg.m_rcAnimation.right, 60);
    EXPECT_EQ(dlg.m_rcAnimation.bottom, 30);
    EXPECT_GE(dlg.m_threadsOpen.size(), before.size() + 1);
    EXPECT_EQ(testsupport::ThreadsOf(::GetCurrentProcessId()), before);
}

TEST(AboutDialog, ClosingDuringAFrameDelayEndsTheAnimationAtOnce) {
    struct Probe : AboutProbe {
        void Inspect() override {
            // The same box with an animation whose frames wait 10 s each.
            const std::vector<Rgb> table = {{255, 0, 255}, {255, 0, 0}};
            GifFixture g;
            g.Header("89a", 2, 1, table).Control(1, 1000).Image(0, 0, 2, 1, 1).Control(1, 1000);
            g.Image(0, 0, 2, 1, 0).Trailer();
            HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, g.bytes.size());
            std::memcpy(::GlobalLock(hBlock), g.bytes.data(), g.bytes.size());
            ::GlobalUnlock(hBlock);
            m_bLoaded = m_picAnimation.LoadFromGlobal(hBlock, static_cast<DWORD>(g.bytes.size()));
            ::GlobalFree(hBlock);
            m_picAnimation.Play();
            m_threadsOpen = testsupport::ThreadsOf(::GetCurrentProcessId());
        }
        BOOL m_bLoaded = FALSE;
        std::set<DWORD> m_threadsOpen;
    } dlg;
    const std::set<DWORD> before = testsupport::ThreadsOf(::GetCurrentProcessId());
    const DWORD dwStart = ::GetTickCount();
    dlg.DoModal();
    // Far less than the 10 s the first frame waits.
    EXPECT_LT(::GetTickCount() - dwStart, 5000u);
    EXPECT_TRUE(dlg.m_bLoaded);
    EXPECT_EQ(dlg.m_threadsOpen.size(), before.size() + 1);
    EXPECT_EQ(testsupport::ThreadsOf(::GetCurrentProcessId()), before);
}

TEST(AboutDialog, FiftyOpeningsKeepMemoryAndGdiObjects) {
    AboutProbe().DoModal(); // the first opening loads what stays loaded
    const int nGdi = testsupport::CountGdiObjects();
    const SIZE_T nPrivate = testsupport::PrivateBytes();
    for (int i = 0; i < 50; ++i) {
        AboutProbe().DoModal();
    }
    EXPECT_EQ(testsupport::CountGdiObjects(), nGdi);
    const SIZE_T nAfter = testsupport::PrivateBytes();
    EXPECT_LE(nAfter, nPrivate + 1024 * 1024) << nPrivate << " -> " << nAfter;
}

} // namespace
