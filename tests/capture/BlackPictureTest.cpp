// Whether a window's copy came back black and the screen's picture is taken instead, on pixel buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "capture/CBlackPicture.h"

namespace {

using Pixels = std::vector<uint32_t>;

Pixels Filled(size_t n, uint32_t colour) {
    return Pixels(n, colour);
}
Pixels With(Pixels p, size_t at, uint32_t colour) {
    p[at] = colour;
    return p;
}

// A dark but real picture: a very dark grey with the odd darker pixel, and no pure black.
Pixels DarkPicture(size_t n) {
    Pixels p(n);
    for (size_t i = 0; i < n; ++i) {
        p[i] = i % 7 == 0 ? 0x000001u : 0x101418u;
    }
    return p;
}

CBlackPicture Tally(const Pixels& p, size_t nPiece = 4096) {
    CBlackPicture tally(p.size());
    for (size_t at = 0; at < p.size(); at += nPiece) {
        tally.Add(p.data() + at, std::min(nPiece, p.size() - at));
    }
    return tally;
}

constexpr size_t kLarge = 200 * 150;
// One pixel in a thousand may stray in a black picture: 30 of kLarge, worked here, not taken from the class.
constexpr size_t kAllowance = 30;

struct Case {
    const char* name;
    Pixels window;
    Pixels screen;
    bool bTakeScreen;
};

std::vector<Case> Cases() {
    const Pixels black = Filled(kLarge, 0);
    const Pixels white = Filled(kLarge, 0xFFFFFF);
    return {
        {"BlackCopyOfADarkPicture", black, DarkPicture(kLarge), true},
        {"BlackCopyOfABrightPicture", black, white, true},
        {"DarkPictureStays", DarkPicture(kLarge), DarkPicture(kLarge), false},
        {"BlackWindowThatIsBlack", black, black, false},
        {"OneBrightPixelInTheCopy", With(black, kLarge / 2, 0xFFFFFF), white, true},
        {"OneBrightPixelOnTheScreen", black, With(black, 17, 0xFFFFFF), false},
        {"BlackButForTheAllowance",
         [&] {
             Pixels p = black;
             for (size_t i = 0; i < kAllowance; ++i) {
                 p[i * 997 % kLarge] = 0x808080;
             }
             return p;
         }(),
         white, true},
        {"OneMoreThanTheAllowance",
         [&] {
             Pixels p = black;
             for (size_t i = 0; i <= kAllowance; ++i) {
                 p[i * 997 % kLarge] = 0x808080;
             }
             return p;
         }(),
         white, false},
        // Only the colour counts: the top byte of a pixel is not black or white.
        {"TopByteIgnored", Filled(kLarge, 0xFF000000u), white, true},
        {"SmallPictureHasNoAllowance", With(Filled(100, 0), 3, 0x010000), Filled(100, 0xFFFFFF), false},
    };
}

class BlackPicture : public ::testing::TestWithParam<Case> {};

TEST_P(BlackPicture, TakesTheScreenOnlyForABlackCopyOfARealPicture) {
    const Case& c = GetParam();
    EXPECT_EQ(CBlackPicture::TakeScreen(Tally(c.window), Tally(c.screen)), c.bTakeScreen);
    // In pieces of any size, one pixel at a time included, the answer is the same.
    EXPECT_EQ(CBlackPicture::TakeScreen(Tally(c.window, 1), Tally(c.screen, 333)), c.bTakeScreen);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlackPicture, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

TEST(BlackPictureTally, IsUndecidedUntilEveryPixelIsSeenAndClearAtTheFirstPixelTooMany) {
    const Pixels black = Filled(kLarge, 0);
    CBlackPicture tally(kLarge);
    tally.Add(black.data(), kLarge - 1);
    EXPECT_FALSE(tally.IsNearlyBlack()) << "one pixel is still unread";
    tally.Add(black.data(), 1);
    EXPECT_TRUE(tally.IsNearlyBlack());

    const Pixels grey = Filled(kLarge, 0x202020);
    CBlackPicture early(kLarge);
    early.Add(grey.data(), kAllowance);
    EXPECT_FALSE(early.IsClearlyNotBlack());
    early.Add(grey.data(), 1);
    EXPECT_TRUE(early.IsClearlyNotBlack());
    EXPECT_FALSE(early.IsNearlyBlack());
}

TEST(BlackPictureTally, AnEmptyPictureIsNeverTakenFromTheScreen) {
    const Pixels white = Filled(kLarge, 0xFFFFFF);
    EXPECT_FALSE(CBlackPicture::TakeScreen(CBlackPicture(0), Tally(white)));
    EXPECT_FALSE(CBlackPicture::TakeScreen(Tally(Filled(kLarge, 0)), CBlackPicture(0)));
}

} // namespace
