// Pieces of the main dialog run inside the test: the system menu it builds, and how the animation target
// is narrowed to the notification area for every shape of taskbar.
#include <gtest/gtest.h>

#include "app/CCaptureDlg.h"
#include "res/resource.h"

namespace {

TEST(MainDialog, SystemMenuEndsWithSeparatorAndAboutItem) {
    class Probe : public CCaptureDlg {
    public:
        BOOL OnInitDialog() override {
            CCaptureDlg::OnInitDialog();
            HMENU hSys = ::GetSystemMenu(m_hWnd, FALSE);
            const int n = ::GetMenuItemCount(hSys);
            m_lastId = ::GetMenuItemID(hSys, n - 1);
            char text[64] = {};
            ::GetMenuStringA(hSys, static_cast<UINT>(n - 1), text, sizeof text, MF_BYPOSITION);
            m_lastText = text;
            MENUITEMINFOA mii{};
            mii.cbSize = sizeof mii;
            mii.fMask = MIIM_FTYPE;
            ::GetMenuItemInfoA(hSys, static_cast<UINT>(n - 2), TRUE, &mii);
            m_separatorBefore = (mii.fType & MFT_SEPARATOR) != 0;
            EndDialog(IDCANCEL);
            return TRUE;
        }
        UINT m_lastId = 0;
        std::string m_lastText;
        bool m_separatorBefore = false;
    } dlg;
    dlg.DoModal();
    EXPECT_EQ(dlg.m_lastId, static_cast<UINT>(IDM_SYS_ABOUT));
    EXPECT_EQ(dlg.m_lastText, "关于 Quillet(&A)...");
    EXPECT_TRUE(dlg.m_separatorBefore);
}

struct TrayShape {
    const char* name;
    bool notifyArea;
    bool clock;
    RECT expected;
};

class TrayTarget : public ::testing::TestWithParam<TrayShape> {
protected:
    static void SetUpTestSuite() {
        for (const char* cls : {"TrayNotifyWnd", "TrayClockWClass", "TrayOther"}) {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = ::DefWindowProcA;
            wc.lpszClassName = cls;
            ::RegisterClassA(&wc);
        }
    }
    static HWND Child(const char* cls, HWND hParent, int x, int y, int w, int h) {
        return ::CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, x, y, w, h, hParent, nullptr, nullptr,
                                 nullptr);
    }
};

TEST_P(TrayTarget, NarrowsToTheNotificationAreaLeftOfTheClock) {
    const TrayShape& shape = GetParam();
    // A hidden taskbar of our own at (0,700)-(1000,740).
    HWND hBar =
        ::CreateWindowExA(0, "TrayOther", "", WS_POPUP, 0, 700, 1000, 40, nullptr, nullptr, nullptr, nullptr);
    Child("TrayOther", hBar, 0, 0, 60, 40); // a start button
    HWND hClockParent = hBar;
    if (shape.notifyArea) {
        hClockParent = Child("TrayNotifyWnd", hBar, 800, 0, 200, 40);
    }
    if (shape.clock) {
        Child("TrayClockWClass", hClockParent, shape.notifyArea ? 140 : 940, 0, 60, 40);
    }
    RECT target{};
    ::GetWindowRect(hBar, &target);
    ::EnumChildWindows(hBar, CCaptureDlg::TrayChildEnumProc, reinterpret_cast<LPARAM>(&target));
    EXPECT_TRUE(::EqualRect(&target, &shape.expected))
        << target.left << "," << target.top << "," << target.right << "," << target.bottom;
    ::DestroyWindow(hBar);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TrayTarget,
                         ::testing::Values(TrayShape{"NotifyAreaWithClock", true, true, {800, 700, 940, 740}},
                                           TrayShape{"NotifyAreaAlone", true, false, {800, 700, 1000, 740}},
                                           TrayShape{"ClockAlone", false, true, {0, 700, 940, 740}},
                                           TrayShape{"Neither", false, false, {0, 700, 1000, 740}}),
                         [](const ::testing::TestParamInfo<TrayShape>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
