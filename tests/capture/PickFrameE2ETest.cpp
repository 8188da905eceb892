// The pick frame, a window of Quillet's own, over windows of other programs of every kind: a top-level
// window, a child window, a window drawn with UpdateLayeredWindow (black in a copy of its window DC, as a
// window the graphics card draws), a topmost window, and windows that repaint themselves. On the screen the
// frame is a black band three pixels deep along the window's edges and the interior is as it was; it follows
// the window; it is never picked, never takes the focus, and never reaches the copy F3 makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "E2e.h"
#include "res/resource.h"

using namespace e2e;

namespace {

constexpr int kBand = 3;
constexpr char kFrameClass[] = "QuilletPickFrame";

constexpr char kColourText[] = "C08040";
constexpr DWORD kColour = 0xC08040;

// Where the target windows stand: clear of the dialog, which comes back over the middle of the screen.
constexpr RECT kPlace{40, 40, 240, 180};

// How deep (x, y) lies inside a w x h image: 0 on its outer row or column.
int Depth(int x, int y, int w, int h) {
    return std::min({x, y, w - 1 - x, h - 1 - y});
}

// Whether grab shows the frame's band exactly (kBand deep, black) and, inside it, what before shows there.
::testing::AssertionResult BandOver(const Image& grab, const Image& before) {
    if (grab.width != before.width || grab.height != before.height) {
        return ::testing::AssertionFailure() << "the grabs differ in size";
    }
    for (int y = 0; y < grab.height; ++y) {
        for (int x = 0; x < grab.width; ++x) {
            const DWORD expected = Depth(x, y, grab.width, grab.height) < kBand ? 0u : before.At(x, y);
            if (grab.At(x, y) != expected) {
                return ::testing::AssertionFailure() << "at " << x << "," << y << ": " << std::hex
                                                     << grab.At(x, y) << " instead of " << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Whether copy is pixel for pixel the image expected.
::testing::AssertionResult Same(const Image& copy, const Image& expected) {
    if (copy.width != expected.width || copy.height != expected.height) {
        return ::testing::AssertionFailure() << "the copy is " << copy.width << " x " << copy.height;
    }
    for (int y = 0; y < copy.height; ++y) {
        for (int x = 0; x < copy.width; ++x) {
            if (copy.At(x, y) != expected.At(x, y)) {
                return ::testing::AssertionFailure() << "at " << x << "," << y << ": " << std::hex
                                                     << copy.At(x, y) << " instead of " << expected.At(x, y);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

struct Kind {
    const char* name;
    const char* mode; // of a one-colour target; null for the button of a captioned window
};

class PickFrameE2E : public ::testing::Test {
protected:
    void SetUp() override { MoveCursor(300, 700); }
    void TearDown() override {
        m_app.reset();
        m_targets.clear();
    }

    // The target window of this kind, painted and steady on the screen.
    HWND StartTarget(const Kind& kind) {
        HWND hWnd = nullptr;
        if (kind.mode != nullptr) {
            hWnd = StartSolidTarget({kind.name, kPlace, kColourText, kind.mode}, m_targets);
        } else {
            m_targets.push_back(std::make_unique<Process>("\"" + BinDir() + "e2e_target.exe\" parent " +
                                                          kind.name + " 40 40 300 220"));
            WaitFor([&] {
                HWND hTop = FindTopLevel(m_targets.back()->Id(), nullptr, kind.name);
                return hTop != nullptr && (hWnd = ::GetDlgItem(hTop, 10)) != nullptr;
            });
        }
        if (hWnd != nullptr) {
            WaitFor([&] { return ::IsWindowVisible(hWnd) != FALSE; });
            // Visible is not yet drawn: a one-colour target shows its colour first.
            const RECT rc = WindowRect(hWnd);
            if (kind.mode != nullptr) {
                WaitFor([&] {
                    return GrabScreen(RECT{rc.left + 4, rc.top + 4, rc.left + 5, rc.top + 5}).pixels[0] ==
                           kColour;
                });
            }
            WaitForSteadyScreen(WindowRect(::GetAncestor(hWnd, GA_ROOT)));
        }
        return hWnd;
    }
    void StartQuillet() {
        m_app = std::make_unique<QuilletApp>();
        ASSERT_TRUE(m_app->Ready());
    }
    HWND FrameWindow() const { return FindTopLevel(m_app->Proc().Id(), kFrameClass, nullptr); }
    // F3, and the dialog back with the hint that follows it.
    void PressF3() {
        PressKey(VK_F3);
        ASSERT_TRUE(WaitFor([&] { return m_app->Visible() && m_app->Hint() != kHintHunting; }, 5000));
    }

    std::vector<std::unique_ptr<Process>> m_targets;
    std::unique_ptr<QuilletApp> m_app;
};

class PickFrameOnKind : public PickFrameE2E, public ::testing::WithParamInterface<Kind> {};
class PickFrameOnRepainting : public PickFrameE2E, public ::testing::WithParamInterface<Kind> {};

TEST_P(PickFrameOnKind, ShowsOnTheWindowsEdgeAndNeverInTheCopy) {
    HWND hTarget = StartTarget(GetParam());
    ASSERT_NE(hTarget, nullptr);
    const RECT rc = WindowRect(hTarget);
    const Image before = GrabScreen(rc);
    StartQuillet();
    ASSERT_TRUE(m_app->StartHunt());
    HoverAndTick(rc);

    EXPECT_TRUE(WaitFor([&] { return BandOver(GrabScreen(rc), before); }, 2000))
        << BandOver(GrabScreen(rc), before);
    HWND hFrame = FrameWindow();
    ASSERT_NE(hFrame, nullptr);
    EXPECT_TRUE(::IsWindowVisible(hFrame));
    const RECT rcFrame = WindowRect(hFrame);
    EXPECT_TRUE(::EqualRect(&rcFrame, &rc));
    // Out of the taskbar and of Alt+Tab, above every window, never active, and the mouse goes through it.
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrA(hFrame, GWL_EXSTYLE));
    for (DWORD bit : {DWORD{WS_EX_TOOLWINDOW}, DWORD{WS_EX_TOPMOST}, DWORD{WS_EX_NOACTIVATE},
                      DWORD{WS_EX_TRANSPARENT}, DWORD{WS_EX_LAYERED}}) {
        EXPECT_EQ(exStyle & bit, bit) << std::hex << bit;
    }
    EXPECT_EQ(::GetWindow(hFrame, GW_OWNER), nullptr);
    EXPECT_NE(::GetForegroundWindow(), hFrame);

    PressF3();
    EXPECT_EQ(m_app->Hint(), kHintCopied);
    EXPECT_FALSE(::IsWindowVisible(hFrame));
    EXPECT_TRUE(Same(ReadClipboardBitmap(), before)) << "the copy is the window as it was, without the frame";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickFrameOnKind,
                         ::testing::Values(Kind{"TopLevel", "solid"}, Kind{"Child", nullptr},
                                           Kind{"Layered", "layered"}, Kind{"Topmost", "topmost"}),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param.name);
                         });

// A window that repaints itself every 100 ms, plain and topmost: the frame shows in nearly every look at it.
TEST_P(PickFrameOnRepainting, StaysInNearlyEveryLook) {
    HWND hTarget = StartTarget(GetParam());
    ASSERT_NE(hTarget, nullptr);
    const RECT rc = WindowRect(hTarget);
    const Image before = GrabScreen(rc);
    ::PostMessageA(hTarget, WM_APP_TICK, 100, 0);
    ASSERT_TRUE(WaitFor([&] { return WindowText(hTarget).find("P=3") != std::string::npos; }));
    StartQuillet();
    ASSERT_TRUE(m_app->StartHunt());
    HoverAndTick(rc);
    ASSERT_TRUE(WaitFor([&] { return Framed(rc); }, 2000));
    constexpr int kLooks = 60;
    int framed = 0;
    for (int look = 0; look < kLooks; ++look) {
        framed += BandOver(GrabScreen(rc), before) ? 1 : 0;
        ::Sleep(37); // out of step with the repaints and the pick timer
    }
    EXPECT_GE(framed, kLooks * 9 / 10);
    PressF3();
    EXPECT_EQ(m_app->Hint(), kHintCopied);
    EXPECT_TRUE(Same(ReadClipboardBitmap(), before));
}

INSTANTIATE_TEST_SUITE_P(Every100Ms, PickFrameOnRepainting,
                         ::testing::Values(Kind{"Plain", "solid"}, Kind{"Topmost", "topmost"}),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param.name);
                         });

// The window moves during the hunt: the frame goes with it. The pointer then rests on the band itself: the
// window under it stays the picked one, and the frame's window never takes the focus.
TEST_F(PickFrameE2E, FollowsTheWindowIsNeverPickedAndNeverTakesTheFocus) {
    HWND hTarget = StartTarget({"Moving", "solid"});
    ASSERT_NE(hTarget, nullptr);
    const Image before = GrabScreen(WindowRect(hTarget));
    StartQuillet();
    // The target in the foreground, with a click, as a user would have it. Under load Quillet's own
    // activation at its start can come after the click and take the foreground back: a user clicks again.
    const POINT c = Center(WindowRect(hTarget));
    bool bForeground = false;
    for (int attempt = 0; attempt < 3 && !bForeground; ++attempt) {
        MoveCursorAnew(c.x, c.y);
        MouseButton(MOUSEEVENTF_LEFTDOWN);
        MouseButton(MOUSEEVENTF_LEFTUP);
        bForeground = WaitFor([&] { return ::GetForegroundWindow() == hTarget; }, 3000);
    }
    ASSERT_TRUE(bForeground);
    ASSERT_TRUE(m_app->StartHunt());
    HoverAndTick(WindowRect(hTarget));
    ASSERT_TRUE(WaitFor([&] { return Framed(WindowRect(hTarget)); }, 2000));

    ::SetWindowPos(hTarget, nullptr, kPlace.left + 60, kPlace.top + 50, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT rcMoved = WindowRect(hTarget);
    ASSERT_EQ(rcMoved.left, kPlace.left + 60);
    HWND hFrame = FrameWindow();
    ASSERT_NE(hFrame, nullptr);
    EXPECT_TRUE(WaitFor([&] {
        const RECT rcFrame = WindowRect(hFrame);
        return ::EqualRect(&rcFrame, &rcMoved) && Framed(rcMoved);
    }));

    MoveCursorAnew(rcMoved.left + 1, (rcMoved.top + rcMoved.bottom) / 2);
    ::Sleep(800);
    EXPECT_TRUE(Framed(rcMoved));
    EXPECT_EQ(::GetForegroundWindow(), hTarget);
    GUITHREADINFO gti{};
    gti.cbSize = sizeof gti;
    ASSERT_TRUE(::GetGUIThreadInfo(::GetWindowThreadProcessId(hFrame, nullptr), &gti));
    EXPECT_NE(gti.hwndActive, hFrame);
    EXPECT_NE(gti.hwndFocus, hFrame);

    PressF3();
    EXPECT_EQ(m_app->Hint(), kHintCopied);
    EXPECT_TRUE(Same(ReadClipboardBitmap(), before)) << "the target, not the frame's window";
    EXPECT_NE(::GetForegroundWindow(), hFrame);
}

} // namespace
