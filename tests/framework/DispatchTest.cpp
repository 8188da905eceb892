// Message maps, reflection, handle maps and self-deleting frames, on small windows of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Afx.h"
#include "framework/CThreadState.h"

namespace {

constexpr UINT WM_BASE_ONLY = WM_APP + 1;
constexpr UINT WM_BOTH = WM_APP + 2;
constexpr UINT WM_NONE = WM_APP + 3;

std::vector<std::string> g_calls;

class BaseFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    LRESULT OnBaseOnly(WPARAM wParam, LPARAM) {
        g_calls.push_back("base-only");
        return static_cast<LRESULT>(wParam) + 1;
    }
    LRESULT OnBothInBase(WPARAM, LPARAM) {
        g_calls.push_back("both-base");
        return 0;
    }
    void OnParentCommand() { g_calls.push_back("parent-command"); }
};

BEGIN_MESSAGE_MAP(BaseFrame, CFrameWnd)
ON_MESSAGE(WM_BASE_ONLY, OnBaseOnly)
ON_MESSAGE(WM_BOTH, OnBothInBase)
ON_COMMAND(100, OnParentCommand)
ON_COMMAND(101, OnParentCommand)
END_MESSAGE_MAP()

class DerivedFrame : public BaseFrame {
    DECLARE_MESSAGE_MAP()
public:
    ~DerivedFrame() override { ++s_destroyed; }
    LRESULT OnBothInDerived(WPARAM, LPARAM) {
        g_calls.push_back("both-derived");
        return 7;
    }
    static int s_destroyed;
};
int DerivedFrame::s_destroyed = 0;

BEGIN_MESSAGE_MAP(DerivedFrame, BaseFrame)
ON_MESSAGE(WM_BOTH, OnBothInDerived)
END_MESSAGE_MAP()

// A button that handles its own click and draws itself.
class SelfishButton : public CButton {
    DECLARE_MESSAGE_MAP()
public:
    void OnReflectedClick() { g_calls.push_back("child-click"); }
    void DrawItem(LPDRAWITEMSTRUCT pDis) override {
        g_calls.push_back("child-draw");
        ::FillRect(pDis->hDC, &pDis->rcItem, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
    void PreSubclassWindow() override { g_calls.push_back("pre-subclass"); }
};

BEGIN_MESSAGE_MAP(SelfishButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

class OwnerDrawnMenu : public CMenu {
public:
    void MeasureItem(LPMEASUREITEMSTRUCT pMis) override {
        g_calls.push_back("menu-measure");
        pMis->itemWidth = 50;
        pMis->itemHeight = 20;
    }
    void DrawItem(LPDRAWITEMSTRUCT) override { g_calls.push_back("menu-draw"); }
};

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        DerivedFrame::s_destroyed = 0;
        m_pFrame = new DerivedFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "dispatch", WS_OVERLAPPEDWINDOW, CRect(10, 10, 310, 210)));
        m_hFrame = m_pFrame->m_hWnd;
    }
    void TearDown() override {
        if (::IsWindow(m_hFrame)) {
            ::DestroyWindow(m_hFrame);
        }
    }
    // A child button of the frame; subclassed by the caller's object when one is given.
    HWND MakeButton(UINT id, DWORD style) {
        return ::CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE | style, 10, 10, 80, 24, m_hFrame,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }
    DerivedFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

TEST_F(DispatchTest, OwnEntryWinsAndBaseChainIsFollowed) {
    EXPECT_EQ(::SendMessageA(m_hFrame, WM_BOTH, 0, 0), 7);
    EXPECT_EQ(::SendMessageA(m_hFrame, WM_BASE_ONLY, 41, 0), 42);
    EXPECT_EQ(::SendMessageA(m_hFrame, WM_NONE, 0, 0), 0); // default processing
    EXPECT_EQ(g_calls, (std::vector<std::string>{"both-derived", "base-only"}));
}

// Commands, notifications and colour requests that no other handler takes reach ON_MESSAGE entries.
class RawMessageFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    LRESULT OnRawCommand(WPARAM wParam, LPARAM) {
        g_calls.push_back("raw-command " + std::to_string(LOWORD(wParam)));
        return 0;
    }
    LRESULT OnRawNotify(WPARAM, LPARAM) {
        g_calls.push_back("raw-notify");
        return 5;
    }
    LRESULT OnRawCtlColor(WPARAM, LPARAM) {
        g_calls.push_back("raw-ctlcolor");
        return reinterpret_cast<LRESULT>(::GetStockObject(BLACK_BRUSH));
    }
    void OnKnownCommand() { g_calls.push_back("command 300"); }
};

BEGIN_MESSAGE_MAP(RawMessageFrame, CFrameWnd)
ON_COMMAND(300, OnKnownCommand)
ON_MESSAGE(WM_COMMAND, OnRawCommand)
ON_MESSAGE(WM_NOTIFY, OnRawNotify)
ON_MESSAGE(WM_CTLCOLORSTATIC, OnRawCtlColor)
END_MESSAGE_MAP()

TEST(Dispatch, MessageEntriesGetWhatNoCommandNotifyOrReflectionTook) {
    g_calls.clear();
    auto* pFrame = new RawMessageFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "raw", WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 110)));
    HWND hFrame = pFrame->m_hWnd;
    HWND hStatic =
        ::CreateWindowExA(0, "STATIC", "s", WS_CHILD, 0, 0, 20, 20, hFrame, nullptr, nullptr, nullptr);
    ::SendMessageA(hFrame, WM_COMMAND, MAKEWPARAM(300, 0), 0);
    ::SendMessageA(hFrame, WM_COMMAND, MAKEWPARAM(301, 0), 0);
    NMHDR hdr{hStatic, 1, 42};
    EXPECT_EQ(::SendMessageA(hFrame, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&hdr)), 5);
    HDC hdc = ::GetDC(hStatic);
    EXPECT_EQ(::SendMessageA(hFrame, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                             reinterpret_cast<LPARAM>(hStatic)),
              reinterpret_cast<LRESULT>(::GetStockObject(BLACK_BRUSH)));
    ::ReleaseDC(hStatic, hdc);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"command 300", "raw-command 301", "raw-notify", "raw-ctlcolor"}));
    ::DestroyWindow(hFrame);
}

TEST_F(DispatchTest, ReflectionReachesTheChildBeforeTheParent) {
    SelfishButton selfish;
    HWND hSelfish = MakeButton(100, BS_OWNERDRAW);
    ASSERT_TRUE(selfish.SubclassWindow(hSelfish));
    HWND hPlain = MakeButton(101, BS_PUSHBUTTON);

    ::SendMessageA(hSelfish, BM_CLICK, 0, 0);
    ::SendMessageA(hPlain, BM_CLICK, 0, 0);
    ::ShowWindow(m_hFrame, SW_SHOW);
    ::RedrawWindow(hSelfish, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    ASSERT_GE(g_calls.size(), 4u);
    EXPECT_EQ(g_calls[0], "pre-subclass");
    EXPECT_EQ(g_calls[1], "child-click"); // not "parent-command": the child took its own click
    EXPECT_EQ(g_calls[2], "parent-command");
    EXPECT_EQ(g_calls.back(), "child-draw");
}

TEST_F(DispatchTest, OwnerDrawMenuRequestsReachTheMenuObject) {
    OwnerDrawnMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_OWNERDRAW, 555, nullptr);
    ::ShowWindow(m_hFrame, SW_SHOW);
    ::SetForegroundWindow(m_hFrame);
    // The menu's own loop serves this timer, which closes the menu once it has been shown.
    ::SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        ::EndMenu();
    });
    menu.TrackPopupMenu(TPM_LEFTALIGN, 50, 50, m_pFrame);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "menu-measure"), g_calls.end());
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "menu-draw"), g_calls.end());
    EXPECT_EQ(CMenu::FromHandlePermanent(menu.m_hMenu), &menu);
}

TEST_F(DispatchTest, FrameFreesItselfOnCloseAndLeavesNoMapEntry) {
    CThreadState& ts = CThreadState::Get();
    const size_t before = ts.m_windows.PermanentCount();
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hFrame), m_pFrame);
    EXPECT_TRUE(m_pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    EXPECT_FALSE(m_pFrame->IsKindOf(RUNTIME_CLASS(CDialog)));

    ::SendMessageA(m_hFrame, WM_CLOSE, 0, 0);

    EXPECT_EQ(DerivedFrame::s_destroyed, 1);
    EXPECT_FALSE(::IsWindow(m_hFrame));
    EXPECT_EQ(CWnd::FromHandlePermanent(m_hFrame), nullptr);
    EXPECT_EQ(ts.m_windows.PermanentCount(), before - 1);
}

TEST(HandleMap, TemporaryWrappersGoAtIdleAndNeverTouchTheHandle) {
    CThreadState& ts = CThreadState::Get();
    ts.OnIdle();
    HWND hDesktop = ::GetDesktopWindow();
    CWnd* pTemp = CWnd::FromHandle(hDesktop);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hDesktop);
    EXPECT_EQ(CWnd::FromHandle(hDesktop), pTemp); // the same wrapper until idle
    EXPECT_EQ(CWnd::FromHandlePermanent(hDesktop), nullptr);
    EXPECT_EQ(ts.m_windows.TemporaryCount(), 1u);
    ts.OnIdle();
    EXPECT_EQ(ts.m_windows.TemporaryCount(), 0u);
    EXPECT_TRUE(::IsWindow(hDesktop));
}

WNDPROC g_pfnBeforeThirdParty = nullptr;
LRESULT CALLBACK ThirdPartyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcA(g_pfnBeforeThirdParty, hWnd, message, wParam, lParam);
}

TEST(HandleMap, UnsubclassLeavesALaterSubclassInPlace) {
    HWND hCheck = ::CreateWindowExA(0, "BUTTON", "c", WS_POPUP | BS_CHECKBOX, 0, 0, 20, 20, nullptr, nullptr,
                                    nullptr, nullptr);
    CButton button;
    ASSERT_TRUE(button.SubclassWindow(hCheck));
    g_pfnBeforeThirdParty = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hCheck, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ThirdPartyProc)));
    EXPECT_EQ(button.UnsubclassWindow(), hCheck);
    EXPECT_EQ(::GetWindowLongPtrA(hCheck, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(ThirdPartyProc));
    EXPECT_EQ(CWnd::FromHandlePermanent(hCheck), nullptr);
    // Messages still reach the button's own procedure: only it keeps a check mark.
    ::SendMessageA(hCheck, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(::SendMessageA(hCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
    ::DestroyWindow(hCheck);
}

TEST(HandleMap, SubclassedControlIsReleasedWhenItsWindowDies) {
    HWND hParent =
        ::CreateWindowExA(0, "STATIC", "p", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    HWND hChild =
        ::CreateWindowExA(0, "BUTTON", "c", WS_CHILD, 0, 0, 20, 20, hParent, nullptr, nullptr, nullptr);
    const auto originalProc = ::GetWindowLongPtrA(hChild, GWLP_WNDPROC);
    CButton button;
    ASSERT_TRUE(button.SubclassWindow(hChild));
    EXPECT_NE(::GetWindowLongPtrA(hChild, GWLP_WNDPROC), originalProc);
    EXPECT_EQ(button.UnsubclassWindow(), hChild);
    EXPECT_EQ(::GetWindowLongPtrA(hChild, GWLP_WNDPROC), originalProc);
    ASSERT_TRUE(button.SubclassWindow(hChild));
    ::DestroyWindow(hParent);
    EXPECT_EQ(button.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hChild), nullptr);
}

// A frame whose window refuses to be created; it counts its destructions.
class RefusingFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    ~RefusingFrame() override { ++s_destroyed; }
    int OnCreate(LPCREATESTRUCT) { return -1; }
    static int s_destroyed;
};
int RefusingFrame::s_destroyed = 0;

BEGIN_MESSAGE_MAP(RefusingFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(SelfDeletingFrame, StaysTheCallersWhenItsCreationFails) {
    RefusingFrame::s_destroyed = 0;
    auto* pFrame = new RefusingFrame;
    EXPECT_FALSE(pFrame->Create(nullptr, "refused"));
    // The window existed for a moment and was destroyed, but the object was not freed with it.
    EXPECT_EQ(RefusingFrame::s_destroyed, 0);
    EXPECT_EQ(pFrame->m_hWnd, nullptr);
    delete pFrame;
    EXPECT_EQ(RefusingFrame::s_destroyed, 1);
}

} // namespace
