// The choice of a window's picture rectangle, on a table of window rectangles and compositor answers.
#include <gtest/gtest.h>

#include <string>

#include "capture/CPictureRect.h"

namespace {

using Rect = CPictureRect::Rect;
using Report = CPictureRect::FrameReport;

constexpr int32_t kOk = 0;
constexpr int32_t kHandle = static_cast<int32_t>(0x80070006u);  // E_HANDLE
constexpr int32_t kNotImpl = static_cast<int32_t>(0x80004001u); // E_NOTIMPL

// A resizable window at (100,50) of 400 x 300 with invisible borders of 7 on the left, right and bottom.
constexpr Rect kWindow{100, 50, 500, 350};
constexpr Rect kInner{107, 50, 493, 343};
// A maximised window's rectangle reaches past its 1920 x 1040 work area by its borders.
constexpr Rect kMaximised{-8, -8, 1928, 1048};
constexpr Rect kWorkArea{0, 0, 1920, 1040};

struct Case {
    const char* name;
    bool bTopLevel;
    Rect window;
    Report report;
    Rect expected;
};

const Case kCases[] = {
    {"InvisibleBorders", true, kWindow, {true, kOk, kInner}, kInner},
    {"Equal", true, kWindow, {true, kOk, kWindow}, kWindow},
    {"OneSideInside", true, kWindow, {true, kOk, {100, 50, 500, 349}}, {100, 50, 500, 349}},
    {"OnePixel", true, kWindow, {true, kOk, {300, 200, 301, 201}}, {300, 200, 301, 201}},
    {"Maximised", true, kMaximised, {true, kOk, kWorkArea}, kWorkArea},
    {"OutsideLeft", true, kWindow, {true, kOk, {99, 50, 500, 350}}, kWindow},
    {"OutsideBottom", true, kWindow, {true, kOk, {107, 50, 493, 351}}, kWindow},
    {"Elsewhere", true, kWindow, {true, kOk, {600, 400, 700, 500}}, kWindow},
    {"Empty", true, kWindow, {true, kOk, {0, 0, 0, 0}}, kWindow},
    {"EmptyInside", true, kWindow, {true, kOk, {200, 100, 200, 300}}, kWindow},
    {"Inverted", true, kWindow, {true, kOk, {493, 343, 107, 50}}, kWindow},
    {"HandleError", true, kWindow, {true, kHandle, kInner}, kWindow},
    {"NotImplemented", true, kWindow, {true, kNotImpl, kInner}, kWindow},
    {"MissingLibrary", true, kWindow, {false, kOk, kInner}, kWindow},
    {"ChildIgnoresTheReport", false, kWindow, {true, kOk, kInner}, kWindow},
};

class PictureRectChoice : public ::testing::TestWithParam<Case> {};

TEST_P(PictureRectChoice, TakesTheReportedFrameOnlyWhenItIsSound) {
    const Case& c = GetParam();
    const Rect got = CPictureRect::Choose(c.bTopLevel, c.window, c.report);
    EXPECT_EQ(got, c.expected) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureRectChoice, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
