#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "save/CBmpLayout.h"

namespace {

struct LayoutCase {
    int32_t nWidth;
    int32_t nHeight;
    int nBitCount;
    uint32_t nStride;
    uint32_t nColorTableBytes;
    uint32_t nPixelOffset;
    uint32_t nFileSize;
};

class BmpLayoutTable : public testing::TestWithParam<LayoutCase> {};

TEST_P(BmpLayoutTable, SizesAndOffsets) {
    const LayoutCase& c = GetParam();
    CBmpLayout layout;
    ASSERT_TRUE(layout.Compute(c.nWidth, c.nHeight, c.nBitCount));
    EXPECT_EQ(layout.m_nStride, c.nStride);
    EXPECT_EQ(layout.m_nStride % 4, 0u);
    EXPECT_EQ(layout.m_nColorTableBytes, c.nColorTableBytes);
    EXPECT_EQ(layout.m_nPixelBytes, c.nStride * static_cast<uint32_t>(c.nHeight));
    EXPECT_EQ(layout.m_nPixelOffset, c.nPixelOffset);
    EXPECT_EQ(layout.m_nFileSize, c.nFileSize);
    EXPECT_EQ(layout.m_nBlockBytes, c.nFileSize - 14);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BmpLayoutTable,
    testing::Values(LayoutCase{100, 50, 24, 300, 0, 54, 15054}, LayoutCase{100, 50, 8, 100, 1024, 1078, 6078},
                    LayoutCase{100, 50, 4, 52, 64, 118, 2718}, LayoutCase{100, 50, 1, 16, 8, 62, 862},
                    LayoutCase{33, 1, 8, 36, 1024, 1078, 1114}, LayoutCase{33, 2, 24, 100, 0, 54, 254},
                    LayoutCase{1, 1, 24, 4, 0, 54, 58}, LayoutCase{1, 1, 1, 4, 8, 62, 66},
                    LayoutCase{32, 1, 1, 4, 8, 62, 66}, LayoutCase{33, 1, 1, 8, 8, 62, 70},
                    LayoutCase{9, 3, 4, 8, 64, 118, 142}));

struct RefusedCase {
    int32_t nWidth;
    int32_t nHeight;
    int nBitCount;
};

class BmpLayoutRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(BmpLayoutRefused, FailsAndLeavesNoSizes) {
    const RefusedCase& c = GetParam();
    CBmpLayout layout;
    ASSERT_TRUE(layout.Compute(10, 10, 24));
    EXPECT_FALSE(layout.Compute(c.nWidth, c.nHeight, c.nBitCount));
    EXPECT_EQ(layout.m_nFileSize, 0u);
    EXPECT_EQ(layout.m_nPixelBytes, 0u);
    EXPECT_EQ(layout.m_nBlockBytes, 0u);
}

constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, BmpLayoutRefused,
    testing::Values(
        // Empty or negative sizes.
        RefusedCase{0, 10, 24}, RefusedCase{10, 0, 24}, RefusedCase{-1, 10, 8}, RefusedCase{10, -5, 8},
        // Bit counts the writer never uses.
        RefusedCase{10, 10, 0}, RefusedCase{10, 10, 2}, RefusedCase{10, 10, 16}, RefusedCase{10, 10, 32},
        // Files whose size does not fit 32 bits: one row past the limit (8 and 24 bits), a large square,
        // and the largest sizes a bitmap can claim (nothing may wrap on the way).
        RefusedCase{4, 1073741555, 8}, RefusedCase{1, 1073741811, 24}, RefusedCase{65536, 65536, 24},
        RefusedCase{kMaxInt, kMaxInt, 24}, RefusedCase{kMaxInt, 1, 24}, RefusedCase{1, kMaxInt, 1}));

TEST(BmpLayout, LargestFilesThatStillFit) {
    CBmpLayout layout;
    ASSERT_TRUE(layout.Compute(4, 1073741554, 8));
    EXPECT_EQ(layout.m_nFileSize, 4294967294u);
    ASSERT_TRUE(layout.Compute(1, 1073741810, 24));
    EXPECT_EQ(layout.m_nFileSize, 4294967294u);
}

TEST(BmpLayout, FileHeaderBytes) {
    CBmpLayout layout;
    ASSERT_TRUE(layout.Compute(100, 50, 8));
    const auto header = layout.FileHeader();
    // "BM", 6078 = 0x17BE, reserved 0, 0, offset 1078 = 0x436.
    const std::array<uint8_t, 14> expected = {'B', 'M', 0xBE, 0x17, 0, 0, 0, 0, 0, 0, 0x36, 0x04, 0, 0};
    EXPECT_EQ(header, expected);
}

TEST(BmpLayout, InfoHeaderBytes) {
    CBmpLayout layout;
    ASSERT_TRUE(layout.Compute(0x12345, 0x2A0, 24));
    const auto header = layout.InfoHeader();
    std::array<uint8_t, 40> expected{};
    expected[0] = 40;
    expected[4] = 0x45;
    expected[5] = 0x23;
    expected[6] = 0x01;
    expected[8] = 0xA0;
    expected[9] = 0x02;
    expected[12] = 1;
    expected[14] = 24;
    EXPECT_EQ(header, expected);
}

TEST(BmpLayout, BitCountFollowsDisplayDepth) {
    const struct {
        int nDepth;
        int nBitCount;
    } cases[] = {{0, 1},  {1, 1},   {2, 4},   {4, 4},   {5, 8},  {8, 8},
                 {9, 24}, {15, 24}, {16, 24}, {24, 24}, {32, 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(CBmpLayout::BitCountForDepth(c.nDepth), c.nBitCount) << "depth " << c.nDepth;
    }
}

} // namespace
