#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/CFrameRing.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;

// A w x h image of colour inside, with a ring of `ring` pixels in colour edge.
std::vector<uint32_t> Image(int w, int h, int ring, uint32_t edge, uint32_t inside) {
    std::vector<uint32_t> img(static_cast<size_t>(w) * h, inside);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (x < ring || y < ring || x >= w - ring || y >= h - ring) {
                img[static_cast<size_t>(y) * w + x] = edge;
            }
        }
    }
    return img;
}

struct RingCase {
    const char* name;
    int w, h, ring;
    uint32_t edge, inside;
    bool framed;
};

class FrameRing : public testing::TestWithParam<RingCase> {};

TEST_P(FrameRing, Table) {
    const RingCase& c = GetParam();
    const std::vector<uint32_t> img = Image(c.w, c.h, c.ring, c.edge, c.inside);
    EXPECT_EQ(CFrameRing::IsFramed(img.data(), c.w, c.h), c.framed);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameRing,
                         testing::Values(RingCase{"ThreePixelBlackRing", 40, 30, 3, kBlack, kWhite, true},
                                         RingCase{"NoRing", 40, 30, 0, kBlack, kRed, false},
                                         RingCase{"OnePixelBlackBorder", 40, 30, 1, kBlack, kWhite, false},
                                         RingCase{"TwoPixelBlackBorder", 40, 30, 2, kBlack, kWhite, false},
                                         RingCase{"AllBlack", 40, 30, 0, kWhite, kBlack, true},
                                         RingCase{"TinyAllRing", 5, 4, 3, kBlack, kWhite, true},
                                         RingCase{"AlphaByteIgnored", 40, 30, 3, 0xFF000000u, kWhite, true}),
                         [](const testing::TestParamInfo<RingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FrameRingEdges, NineInTenOfTheRingMustBeBlack) {
    // 20 x 10: the ring holds 20*3*2 + 4*3*2 = 144 pixels.
    std::vector<uint32_t> img = Image(20, 10, 3, kBlack, kWhite);
    for (int x = 0; x < 14; ++x) {
        img[x] = kWhite; // 14 of 144 cleared: 130 black, just over nine in ten
    }
    EXPECT_TRUE(CFrameRing::IsFramed(img.data(), 20, 10));
    img[14] = kWhite; // 129 black: under
    EXPECT_FALSE(CFrameRing::IsFramed(img.data(), 20, 10));
}

TEST(FrameRingEdges, EmptyImageIsNotFramed) {
    EXPECT_FALSE(CFrameRing::IsFramed(nullptr, 0, 0));
}

} // namespace
