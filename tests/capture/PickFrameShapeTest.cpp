// The pick frame's shape over a picture rectangle, on a table of rectangles with the sizes and holes worked
// out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "capture/CPickFrameShape.h"

namespace {

using Rect = CPickFrameShape::Rect;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr Rect kNoHole{0, 0, 0, 0};

struct Case {
    const char* name;
    Rect picture;
    bool shown;
    int32_t width;
    int32_t height;
    Rect hole;
};

const Case kCases[] = {
    {"Window", {100, 50, 500, 350}, true, 400, 300, {3, 3, 397, 297}},
    {"OffTheScreenLeft", {-300, -8, 20, 100}, true, 320, 108, {3, 3, 317, 105}},
    {"OnePixelHole", {0, 0, 7, 7}, true, 7, 7, {3, 3, 4, 4}},
    {"TwoBandsWide", {0, 0, 6, 40}, true, 6, 40, kNoHole},
    {"TwoBandsHigh", {10, 10, 50, 16}, true, 40, 6, kNoHole},
    {"OnePixel", {5, 5, 6, 6}, true, 1, 1, kNoHole},
    {"Empty", {5, 5, 5, 40}, false, 0, 0, kNoHole},
    {"Inverted", {50, 50, 10, 90}, false, 0, 0, kNoHole},
    {"WidestThereIs", {kMin, 0, -1, 10}, true, kMax, 10, {3, 3, kMax - 3, 7}},
    {"WiderThanAWindow", {kMin, 0, kMax, 10}, false, 0, 0, kNoHole},
    {"HigherThanAWindow", {0, -2, 10, kMax}, false, 0, 0, kNoHole},
};

class PickFrameShape : public testing::TestWithParam<Case> {};

TEST_P(PickFrameShape, Table) {
    const Case& c = GetParam();
    const CPickFrameShape::Shape shape = CPickFrameShape::Of(c.picture);
    EXPECT_EQ(shape.bShown, c.shown);
    EXPECT_EQ(shape.nWidth, c.width);
    EXPECT_EQ(shape.nHeight, c.height);
    EXPECT_TRUE(shape.rcHole == c.hole) << shape.rcHole.left << "," << shape.rcHole.top << ","
                                        << shape.rcHole.right << "," << shape.rcHole.bottom;
}

INSTANTIATE_TEST_SUITE_P(Cases, PickFrameShape, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
