// Where the screen's view of a window lies in the pixels of a program the system scales, on a table of
// awareness, window, session and monitor scales. Every expected rectangle is worked out by hand: the window's
// own size first, then what the system makes of it on the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "capture/CDpiScale.h"

namespace {

using Rect = CPictureRect::Rect;
using Report = CDpiScale::Report;
using A = CDpiScale::Awareness;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct Case {
    const char* name;
    Report report;
    Rect screen; // relative to the window's top-left corner, in the screen's pixels
    Rect window; // the same part in the window's own pixels
};

const Case kCases[] = {
    // A program unaware of scale draws an 800 x 600 window; at 100 % the screen shows it as it is.
    {"UnawareAt100", {A::Unaware, 96, 96, 96}, {0, 0, 800, 600}, {0, 0, 800, 600}},
    // At 125 % its 640 x 480 pixels cover 800 x 600 of the screen.
    {"UnawareAt125", {A::Unaware, 96, 96, 120}, {0, 0, 800, 600}, {0, 0, 640, 480}},
    // At 150 %: 600 x 400 shows as 900 x 600.
    {"UnawareAt150", {A::Unaware, 96, 96, 144}, {0, 0, 900, 600}, {0, 0, 600, 400}},
    // At 150 %, a picture rectangle inside invisible borders of 8 of its pixels (12 on the screen) on the left,
    // the right and the bottom of a 616 x 408 window.
    {"UnawareAt150InsideBorders", {A::Unaware, 96, 96, 144}, {12, 0, 912, 600}, {8, 0, 608, 400}},
    // At 200 %: 500 x 350 shows as 1000 x 700.
    {"UnawareAt200", {A::Unaware, 96, 96, 192}, {0, 0, 1000, 700}, {0, 0, 500, 350}},
    // Odd edges at 200 % fall between two of its pixels: 1.5, 2.5, 500.5 and 350.5 go to the next one out.
    {"UnawareAt200HalfPixels", {A::Unaware, 96, 96, 192}, {3, 5, 1001, 701}, {2, 3, 501, 351}},
    // A window whose process started at 150 % and that was moved to a second monitor at 100 % is shrunk:
    // 400 x 300 on the screen are 600 x 450 of its own.
    {"SystemAwareOnASecondMonitorAt100", {A::System, 144, 144, 96}, {0, 0, 400, 300}, {0, 0, 600, 450}},
    // At 100 % on a second monitor at 200 % it is stretched: 800 x 600 on the screen are 400 x 300.
    {"SystemAwareOnASecondMonitorAt200", {A::System, 96, 96, 192}, {0, 0, 800, 600}, {0, 0, 400, 300}},
    // On the monitor whose scale it has, nothing is scaled.
    {"SystemAwareOnItsOwnMonitor", {A::System, 144, 144, 144}, {7, 0, 407, 293}, {7, 0, 407, 293}},
    // Windows 8.1 gives no figure for the window: the session's 125 % stands, on a monitor at 100 %.
    {"SystemAwareWithoutTheWindowsFigure", {A::System, 0, 120, 96}, {0, 0, 480, 360}, {0, 0, 600, 450}},
    // A window that started at 150 % stays there after the session's scale became 100 %.
    {"SystemAwareOfAnEarlierSessionScale", {A::System, 144, 96, 144}, {0, 0, 400, 300}, {0, 0, 400, 300}},
    // An unaware program that the system has GDI draw at the monitor's scale has the screen's pixels too.
    {"GdiScaledAt150", {A::GdiScaled, 96, 96, 144}, {0, 0, 900, 600}, {0, 0, 900, 600}},
    // A per-monitor aware program draws what the screen shows, at any scale.
    {"PerMonitorAt150", {A::PerMonitor, 144, 96, 144}, {12, 0, 912, 600}, {12, 0, 912, 600}},
    {"PerMonitorAt100OnA150Session", {A::PerMonitor, 96, 144, 96}, {0, 0, 640, 480}, {0, 0, 640, 480}},
    // Before Windows 8.1 the system tells nothing: the copy is taken as before.
    {"UnknownAwareness", {A::Unknown, 0, 144, 0}, {0, 0, 900, 600}, {0, 0, 900, 600}},
    {"UnknownMonitorScale", {A::Unaware, 96, 96, 0}, {0, 0, 900, 600}, {0, 0, 900, 600}},
    // One pixel of the screen at 200 % is half of one of the window's: it stays one pixel.
    {"SliverStaysAPixel", {A::Unaware, 96, 96, 192}, {1, 1, 2, 2}, {1, 1, 2, 2}},
    // A scale that would carry an edge past 32 bits leaves the rectangle as it is.
    {"EdgePast32Bits", {A::System, 192, 192, 96}, {0, 0, kMax, 10}, {0, 0, kMax, 10}},
};

class DpiScale : public ::testing::TestWithParam<Case> {};

TEST_P(DpiScale, FindsTheScreensViewInTheWindowsOwnPixels) {
    const Case& c = GetParam();
    const Rect got = CDpiScale::ToWindow(c.screen, c.report);
    EXPECT_EQ(got, c.window) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
}

INSTANTIATE_TEST_SUITE_P(Cases, DpiScale, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
