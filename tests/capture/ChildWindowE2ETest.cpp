// Child windows of other programs are framed and copied like top-level ones: a button and an edit field
// of a test program, and the edit field of the system's notepad.
#include <gtest/gtest.h>

#include <memory>

#include "E2e.h"
#include "res/resource.h"

using namespace e2e;

namespace {

// Whether two grabs of rcArea are the same everywhere outside rcSkip (screen coordinates).
bool SameOutside(const Image& a, const Image& b, const RECT& rcArea, const RECT& rcSkip) {
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const POINT pt{rcArea.left + x, rcArea.top + y};
            if (!::PtInRect(&rcSkip, pt) && a.At(x, y) != b.At(x, y)) {
                return false;
            }
        }
    }
    return true;
}

class ChildWindowE2E : public ::testing::Test {
protected:
    void SetUp() override {
        MoveCursor(300, 600);
        m_app = std::make_unique<QuilletApp>();
        ASSERT_TRUE(m_app->Ready());
    }
    void TearDown() override { m_app.reset(); }

    // Hunts over child, checks that only it is framed, then copies it and compares with the screen.
    void FrameAndCopy(HWND hChild, HWND hElsewhere) {
        const RECT rcTop = WindowRect(::GetAncestor(hChild, GA_ROOT));
        ASSERT_TRUE(m_app->StartHunt());
        HoverAndTick(WindowRect(hElsewhere));
        ASSERT_TRUE(Framed(WindowRect(hElsewhere)));
        HoverAndTick(WindowRect(hChild));
        EXPECT_TRUE(Framed(WindowRect(hChild)));
        EXPECT_TRUE(Clean(WindowRect(hElsewhere))) << "moving away erases the frame";
        EXPECT_TRUE(Clean(rcTop)) << "only the child is framed";

        PressKey(VK_F3);
        ASSERT_TRUE(WaitFor([&] { return m_app->Visible() && m_app->Hint() != kHintHunting; }));
        EXPECT_EQ(m_app->Hint(), kHintCopied);
        // The child as the user sees it, taken with the dialog away and the frame erased.
        m_app->Command(IDC_HIDE);
        ASSERT_TRUE(WaitFor([&] { return !m_app->Visible(); }));
        ASSERT_TRUE(WaitFor([&] { return Clean(WindowRect(hChild)); }, 2000));
        WaitForSteadyScreen(rcTop);
        const Image screen = GrabScreen(WindowRect(hChild));
        const Image copied = ReadClipboardBitmap();
        EXPECT_EQ(copied.width, screen.width);
        EXPECT_EQ(copied.height, screen.height);
        EXPECT_TRUE(copied.pixels == screen.pixels);
    }

    std::unique_ptr<QuilletApp> m_app;
};

TEST_F(ChildWindowE2E, ButtonAndEditOfAnotherProgram) {
    Process target("\"" + BinDir() + "e2e_target.exe\" parent Parent 480 360 420 240");
    HWND hTop = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        hTop = FindTopLevel(target.Id(), nullptr, "Parent");
        return hTop != nullptr && ::GetDlgItem(hTop, 11) != nullptr;
    }));
    HWND hButton = ::GetDlgItem(hTop, 10);
    HWND hEdit = ::GetDlgItem(hTop, 11);
    ASSERT_NE(hButton, nullptr);
    ASSERT_NE(hEdit, nullptr);
    ::Sleep(300);
    FrameAndCopy(hEdit, hButton);
}

// The frame of a child lies within the child: nothing of it lands on the parent, which the erase of the child
// does not repaint. After a hunt over several children the window is exactly as it was.
TEST_F(ChildWindowE2E, AHuntOverSeveralChildrenLeavesTheirWindowAsItWas) {
    Process target("\"" + BinDir() + "e2e_target.exe\" parent Parent 480 360 420 240");
    HWND hTop = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        hTop = FindTopLevel(target.Id(), nullptr, "Parent");
        return hTop != nullptr && ::GetDlgItem(hTop, 12) != nullptr;
    }));
    std::vector<std::unique_ptr<Process>> others;
    HWND hOther = StartSolidTarget({"Other", {540, 40, 700, 140}, "C0C040"}, others);
    ASSERT_NE(hOther, nullptr);
    ASSERT_TRUE(m_app->StartHunt());
    HoverAndTick(WindowRect(hOther));
    const RECT rcTop = WindowRect(hTop);
    ASSERT_TRUE(WaitForSteadyScreen(rcTop));
    const Image before = GrabScreen(rcTop);

    for (int id : {10, 11, 12, 11, 10}) {
        const RECT rcChild = WindowRect(::GetDlgItem(hTop, id));
        HoverAndTick(rcChild);
        ASSERT_TRUE(Framed(rcChild)) << id;
        EXPECT_TRUE(SameOutside(GrabScreen(rcTop), before, rcTop, rcChild)) << id;
    }
    HoverAndTick(WindowRect(hOther));
    EXPECT_TRUE(WaitFor([&] { return GrabScreen(rcTop).pixels == before.pixels; }, 2000));
    PressKey(VK_F3);
    ASSERT_TRUE(WaitFor([&] { return m_app->Visible() && m_app->Hint() != kHintHunting; }));
}

TEST_F(ChildWindowE2E, EditFieldOfNotepad) {
    Process notepad("notepad.exe");
    HWND hTop = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (hTop = FindTopLevel(notepad.Id(), "Notepad", nullptr)) != nullptr; }, 10000));
    ::MoveWindow(hTop, 470, 330, 460, 300, TRUE);
    HWND hEdit = ::FindWindowExA(hTop, nullptr, "Edit", nullptr);
    ASSERT_NE(hEdit, nullptr);
    ::SendMessageA(hEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("known text in notepad"));
    // A second program's window to start the hunt on, away from notepad.
    std::vector<std::unique_ptr<Process>> others;
    HWND hOther = StartSolidTarget({"Other", {540, 40, 700, 140}, "C0C040"}, others);
    ASSERT_NE(hOther, nullptr);
    ::Sleep(300);
    FrameAndCopy(hEdit, hOther);
}

} // namespace
