#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "controls/CNineSlice.h"

namespace {

using Piece = CNineSlice::Piece;
const CNineSlice::Borders kSkinBorders{5, 5, 5, 4};

TEST(NineSlice, SystemSkinKeepsBordersAndStretchesTheMiddle) {
    // Strip of five 55 x 22 images, image 3 cut to an 80 x 26 client area.
    const CNineSlice slice(275, 22, 5, 3, kSkinBorders, 80, 26);
    ASSERT_TRUE(slice.IsValid());
    const int x0 = 165;
    const std::array<Piece, 4> corners{{
        {0, 0, 5, 5, x0, 0, 5, 5},
        {0, 21, 5, 5, x0, 17, 5, 5},
        {76, 0, 4, 5, x0 + 51, 0, 4, 5},
        {76, 21, 4, 5, x0 + 51, 17, 4, 5},
    }};
    const std::array<Piece, 5> stretched{{
        {5, 5, 71, 16, x0 + 5, 5, 46, 12},
        {5, 0, 71, 5, x0 + 5, 0, 46, 5},
        {5, 21, 71, 5, x0 + 5, 17, 46, 5},
        {0, 5, 5, 16, x0, 5, 5, 12},
        {76, 5, 4, 16, x0 + 51, 5, 4, 12},
    }};
    EXPECT_EQ(slice.Corners(), corners);
    EXPECT_EQ(slice.Stretched(), stretched);
}

TEST(NineSlice, PiecesTileTheClientAreaWithoutOverlap) {
    const int cx = 97;
    const int cy = 31;
    const CNineSlice slice(275, 22, 5, 1, kSkinBorders, cx, cy);
    ASSERT_TRUE(slice.IsValid());
    std::vector<int> covered(cx * cy, 0);
    auto cover = [&](const Piece& p) {
        for (int y = p.yDst; y < p.yDst + p.cyDst; ++y) {
            for (int x = p.xDst; x < p.xDst + p.cxDst; ++x) {
                ++covered[y * cx + x];
            }
        }
    };
    for (const Piece& p : slice.Corners()) {
        EXPECT_EQ(p.cxDst, p.cxSrc);
        EXPECT_EQ(p.cyDst, p.cySrc);
        cover(p);
    }
    for (const Piece& p : slice.Stretched()) {
        // Every source piece lies inside image 1 (x 55..109).
        EXPECT_GE(p.xSrc, 55);
        EXPECT_LE(p.xSrc + p.cxSrc, 110);
        EXPECT_GE(p.ySrc, 0);
        EXPECT_LE(p.ySrc + p.cySrc, 22);
        cover(p);
    }
    for (int n : covered) {
        ASSERT_EQ(n, 1);
    }
}

TEST(NineSlice, ClientOfImageSizeCopiesOneToOne) {
    const CNineSlice slice(275, 22, 5, 0, kSkinBorders, 55, 22);
    ASSERT_TRUE(slice.IsValid());
    for (const Piece& p : slice.Stretched()) {
        EXPECT_EQ(p.xDst, p.xSrc);
        EXPECT_EQ(p.yDst, p.ySrc);
        EXPECT_EQ(p.cxDst, p.cxSrc);
        EXPECT_EQ(p.cyDst, p.cySrc);
    }
}

TEST(NineSlice, StripWidthIsDividedDownward) {
    // 278 / 5 = 55: the three extra columns belong to no image.
    const CNineSlice slice(278, 22, 5, 4, kSkinBorders, 60, 22);
    ASSERT_TRUE(slice.IsValid());
    EXPECT_EQ(slice.Corners()[2].xSrc, 4 * 55 + 51);
}

struct InvalidCase {
    const char* what;
    int nStripWidth, nStripHeight, nCount, nIndex;
    CNineSlice::Borders borders;
    int cx, cy;
};

class NineSliceInvalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(NineSliceInvalid, IsRejected) {
    const InvalidCase& c = GetParam();
    const CNineSlice slice(c.nStripWidth, c.nStripHeight, c.nCount, c.nIndex, c.borders, c.cx, c.cy);
    EXPECT_FALSE(slice.IsValid()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NineSliceInvalid,
    ::testing::Values(
        InvalidCase{"no images", 275, 22, 0, 0, {5, 5, 5, 4}, 80, 26},
        InvalidCase{"negative count", 275, 22, -5, 0, {5, 5, 5, 4}, 80, 26},
        InvalidCase{"index past the strip", 275, 22, 3, 3, {5, 5, 5, 4}, 80, 26},
        InvalidCase{"negative index", 275, 22, 5, -1, {5, 5, 5, 4}, 80, 26},
        InvalidCase{"borders wider than the image", 275, 22, 5, 0, {5, 5, 30, 30}, 80, 26},
        InvalidCase{"borders taller than the image", 275, 22, 5, 0, {12, 12, 5, 4}, 80, 26},
        InvalidCase{"client narrower than the borders", 275, 22, 5, 0, {5, 5, 5, 4}, 8, 26},
        InvalidCase{"client lower than the borders", 275, 22, 5, 0, {5, 5, 5, 4}, 80, 9},
        InvalidCase{"negative border", 275, 22, 5, 0, {5, 5, -1, 4}, 80, 26},
        InvalidCase{"borders that overflow when added", 275, 22, 5, 0, {5, 5, INT_MAX, INT_MAX}, 80, 26},
        InvalidCase{"empty strip", 0, 0, 5, 0, {5, 5, 5, 4}, 80, 26}));

TEST(NineSlice, BordersExactlyFillingImageAndClientAreAccepted) {
    const CNineSlice slice(275, 22, 5, 0, {11, 11, 30, 25}, 55, 22);
    ASSERT_TRUE(slice.IsValid());
    EXPECT_EQ(slice.Stretched()[0].cxDst, 0);
    EXPECT_EQ(slice.Stretched()[0].cyDst, 0);
}

} // namespace
