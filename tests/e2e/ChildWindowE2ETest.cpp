// Child windows of other programs are framed and copied like top-level ones: a button and an edit field
// of a test program, and the edit field of the system's notepad.
#include <gtest/gtest.h>

#include <memory>

#include "E2e.h"

using namespace e2e;

namespace {

constexpr int IDC_CAPTURE = 1000;
constexpr int IDC_HINT = 1004;
constexpr DWORD kTicks = 800;
const char kHintHunting[] = "正在进行抓图...";
const char kHintCopied[] = "已成功的将选中图像复制到系统剪切板中!";

POINT Center(const RECT& rc) {
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}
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
        m_app = std::make_unique<Process>("\"" + BinDir() + "Quillet.exe\"");
        ASSERT_TRUE(WaitFor([&] {
            m_hDlg = FindTopLevel(m_app->Id(), "#32770", "Quillet");
            return m_hDlg != nullptr && ::IsWindowVisible(m_hDlg);
        }));
    }
    void TearDown() override {
        if (m_hDlg != nullptr && ::IsWindow(m_hDlg)) {
            ::PostMessageA(m_hDlg, WM_CLOSE, 0, 0);
            m_app->WaitExit(5000);
        }
    }
    std::string Hint() const { return WindowText(::GetDlgItem(m_hDlg, IDC_HINT)); }
    void StartHunt() {
        ::PostMessageA(m_hDlg, WM_COMMAND, IDC_CAPTURE, 0);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(m_hDlg) && Hint() == kHintHunting; }));
    }
    void Hover(const RECT& rc) {
        const POINT c = Center(rc);
        MoveCursor(c.x, c.y);
        ::Sleep(kTicks);
    }
    // Hunts over child, checks that only it is framed, then copies it and compares with the screen.
    void FrameAndCopy(HWND hChild, HWND hElsewhere) {
        const RECT rcTop = WindowRect(::GetAncestor(hChild, GA_ROOT));
        StartHunt();
        Hover(WindowRect(hElsewhere));
        ASSERT_TRUE(Framed(WindowRect(hElsewhere)));
        Hover(WindowRect(hChild));
        EXPECT_TRUE(Framed(WindowRect(hChild)));
        EXPECT_TRUE(Clean(WindowRect(hElsewhere))) << "moving away erases the frame";
        EXPECT_TRUE(Clean(rcTop)) << "only the child is framed";

        PressKey(VK_F3);
        ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(m_hDlg) && Hint() != kHintHunting; }));
        EXPECT_EQ(Hint(), kHintCopied);
        ASSERT_TRUE(WaitFor([&] { return Clean(WindowRect(hChild)); }, 2000));
        const Image copied = ReadClipboardBitmap();
        const Image screen = GrabScreen(WindowRect(hChild));
        EXPECT_EQ(copied.width, screen.width);
        EXPECT_EQ(copied.height, screen.height);
        EXPECT_TRUE(copied.pixels == screen.pixels);
    }

    std::unique_ptr<Process> m_app;
    HWND m_hDlg = nullptr;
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
    Process other("\"" + BinDir() + "e2e_target.exe\" solid Other 540 40 160 100 C0C040");
    HWND hOther = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hOther = FindTopLevel(other.Id(), nullptr, "Other")) != nullptr; }));
    ::Sleep(300);
    FrameAndCopy(hEdit, hOther);
}

} // namespace
