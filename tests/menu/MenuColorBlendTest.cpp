/*
 * Checks MenuColorBlend's arithmetic on packed colours: exact results for chosen factors, then the
 * edges of the accepted factor range, then bounds over a sweep of factors. Lighten moves each
 * channel towards 255 and Darken towards 0 by the given share. A refused factor returns the input
 * word whole, while an accepted one also clears the top byte.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "menu/MenuColorBlend.h"

namespace {

// Red sits in the low byte, as in a COLORREF. Arguments are not masked, so each must stay within
// 255.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r | (g << 8) | (b << 16);
}

struct BlendCase {
    bool lighten;
    uint32_t cr;
    double factor;
    uint32_t expected;
};

uint32_t Blend(const BlendCase& c) {
    return c.lighten ? MenuColorBlend::Lighten(c.cr, c.factor) : MenuColorBlend::Darken(c.cr, c.factor);
}

TEST(MenuColorBlend, WorkedValues) {
    // First row, red: 10 + 0.7 x (255 - 10) = 181.5, stored as 181. Darkening 255 by 0.02 leaves
    // 249.9, stored as 249.
    const BlendCase cases[] = {
        {true, Rgb(10, 36, 106), 0.7, Rgb(181, 189, 210)},
        {true, Rgb(10, 36, 106), 0.85, Rgb(218, 222, 232)},
        {true, Rgb(10, 36, 106), 0.55, Rgb(144, 156, 187)},
        {true, Rgb(49, 106, 197), 0.7, Rgb(193, 210, 237)},
        {false, Rgb(255, 255, 255), 0.02, Rgb(249, 249, 249)},
        {true, Rgb(212, 208, 200), 0.25, Rgb(222, 219, 213)},
        {true, Rgb(128, 128, 128), 0.4, Rgb(178, 178, 178)},
        {false, Rgb(100, 150, 200), 0.5, Rgb(50, 75, 100)},
        // Truncation, not rounding: 0.3 x 255 = 76.5.
        {true, Rgb(0, 0, 0), 0.3, Rgb(76, 76, 76)},
        {false, Rgb(255, 3, 0), 0.3, Rgb(178, 2, 0)},
    };
    for (const BlendCase& c : cases) {
        EXPECT_EQ(Blend(c), c.expected) << std::hex << c.cr << " by " << c.factor;
    }
}

// Accepted factors lie above 0 and go up to 1 inclusive. NaN compares false with everything, so a
// test for "too low or too high" alone would let it through.
TEST(MenuColorBlend, FactorOutsideTheRangeGivesTheInputBack) {
    const uint32_t cr = 0x7F123456; // the top byte too comes back unchanged
    const double rejected[] = {0.0,
                               -0.0,
                               -0.5,
                               1.0000001,
                               1.5,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::nan("")};
    for (double factor : rejected) {
        EXPECT_EQ(MenuColorBlend::Lighten(cr, factor), cr) << factor;
        EXPECT_EQ(MenuColorBlend::Darken(cr, factor), cr) << factor;
    }
}

TEST(MenuColorBlend, FactorOneGivesWhiteOrBlackAndClearsTheTopByte) {
    EXPECT_EQ(MenuColorBlend::Lighten(0x7F123456, 1.0), Rgb(255, 255, 255));
    EXPECT_EQ(MenuColorBlend::Darken(0x7F123456, 1.0), 0u);
    // The smallest accepted factor changes no channel, but the result is a plain colour.
    EXPECT_EQ(MenuColorBlend::Lighten(0x7F123456, DBL_TRUE_MIN), 0x00123456u);
}

TEST(MenuColorBlend, ChannelsStayInRangeOverTheWholeFactorRange) {
    for (int step = 1; step <= 255; ++step) {
        const double factor = step * (1.0 / 255);
        for (uint32_t ch : {0u, 1u, 127u, 254u, 255u}) {
            const uint32_t lighter = MenuColorBlend::Lighten(Rgb(ch, ch, ch), factor);
            const uint32_t darker = MenuColorBlend::Darken(Rgb(ch, ch, ch), factor);
            // The three channels are equal, so the low byte speaks for all of them.
            EXPECT_GE(lighter & 0xFF, ch);
            EXPECT_LE(darker & 0xFF, ch);
            // A blue channel past 255 would spill into the top byte.
            EXPECT_EQ(lighter >> 24, 0u);
        }
    }
    // The last step has to count as a full 1: a product slightly above it would be refused and
    // give grey 128 back.
    EXPECT_EQ(MenuColorBlend::Lighten(Rgb(128, 128, 128), 255 * (1.0 / 255)), Rgb(255, 255, 255));
}

} // namespace
