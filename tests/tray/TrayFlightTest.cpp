// Where the flight to the notification area ends, for every shape of taskbar.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tray/CTrayFlight.h"

namespace {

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
    const RECT target = CTrayFlight::Target(hBar);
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
