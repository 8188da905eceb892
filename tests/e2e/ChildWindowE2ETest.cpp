// Child windows of other programs are framed and copied like top-level ones: a button and an edit field
// of a test program, and the edit field of the system's notepad.
#include <gtest/gtest.h>

#include <memory>

#include "E2e.h"

using namespace e2e;

namespace {

bool Framed(const RECT& rc) {
    return BlackEdgePixels(rc) >= EdgePixelCount(rc) * 9 / 10;
}
bool Clean(const RECT& rc) {
    return BlackEdgePixels(rc) == 0;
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

        // The child as the user sees it, taken while the dialog is away: with the frame wiped off by a
        // repaint of the whole window (the pointer stays on the child, so it is not framed again).
        ::RedrawWindow(::GetAncestor(hChild, GA_ROOT), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        ASSERT_TRUE(WaitFor([&] { return Clean(WindowRect(hChild)); }, 2000));
        WaitForSteadyScreen(rcTop);
        const Image screen = GrabScreen(WindowRect(hChild));

        PressKey(VK_F3);
        ASSERT_TRUE(WaitFor([&] { return m_app->Visible() && m_app->Hint() != kHintHunting; }));
        EXPECT_EQ(m_app->Hint(), kHintCopied);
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
