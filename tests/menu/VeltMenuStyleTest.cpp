/*
 * Checks how the menu class chooses between classic and XP drawing. The choice comes from the
 * system's version code, whether XP is themed, and one drawing mode for each of the two cases.
 * These inputs are static fields, so a test writes them directly and then calls the static
 * queries. The fixture puts the old values back afterwards, which the start-up test depends on, as
 * it expects untouched values whatever ran before it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "menu/OsVersionClassifier.h"
#include "menu/VeltMenu.h"

namespace {

// Saves and restores the class-wide settings a test changes.
class MenuStyle : public ::testing::Test {
protected:
    void SetUp() override {
        m_version = VeltMenu::s_osVersion;
        m_themed = VeltMenu::s_drawModeThemed;
        m_unthemed = VeltMenu::s_drawModeUnthemed;
    }
    // Runs even when a failed ASSERT ends the test early, so a changed mode does not leak into the
    // next test.
    void TearDown() override {
        VeltMenu::s_osVersion = m_version;
        VeltMenu::s_drawModeThemed = m_themed;
        VeltMenu::s_drawModeUnthemed = m_unthemed;
    }

private:
    int m_version = 0;
    int m_themed = 0;
    int m_unthemed = 0;
};

TEST_F(MenuStyle, StartUpValues) {
    EXPECT_EQ(VeltMenu::s_drawModeThemed, VeltMenu::DrawModeXp);
    EXPECT_EQ(VeltMenu::s_drawModeUnthemed, VeltMenu::DrawModeClassic);
    // The code of the system at hand, from its own version: every NT version after XP (major 6 on) is code 1.
    const DWORD version = ::GetVersion();
    // The top bit of GetVersion is clear on NT systems; the low byte of the low word is the major
    // version.
    ASSERT_EQ(version & 0x80000000u, 0u);
    ASSERT_GE(LOBYTE(LOWORD(version)), 6);
    EXPECT_EQ(VeltMenu::s_osVersion, OsVersionClassifier::OsNtOther);
    EXPECT_EQ(VeltMenu::s_iconWidth, 16);
    EXPECT_EQ(VeltMenu::s_iconHeight, 15);
}

TEST_F(MenuStyle, Version4ShellFromWindows95On) {
    // Indexed by version code. Code 1 (OsNtOther) expects FALSE although it covers the newer NT
    // systems.
    const BOOL expected[] = {FALSE, FALSE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE};
    for (int code = 0; code < 8; ++code) {
        VeltMenu::s_osVersion = code;
        EXPECT_EQ(VeltMenu::IsVersion4Shell(), expected[code]) << code;
    }
}

TEST_F(MenuStyle, OnlyXpCanBeThemed) {
    for (int code = 0; code < 8; ++code) {
        VeltMenu::s_osVersion = code;
        // XP is left out because its answer depends on the theme, not on the code alone.
        if (code != OsVersionClassifier::OsWinXp) {
            EXPECT_FALSE(VeltMenu::IsXpThemed()) << code;
        }
    }
}

// Systems other than XP are never themed, so the unthemed mode decides.
TEST_F(MenuStyle, DrawStyleFollowsTheUnthemedModeBeforeXp) {
    struct {
        int osVersion;
        int themed;
        int unthemed;
        bool xpStyle;
    } cases[] = {
        {OsVersionClassifier::OsNtOther, VeltMenu::DrawModeXp, VeltMenu::DrawModeClassic, false},
        {OsVersionClassifier::OsNtOther, VeltMenu::DrawModeClassic, VeltMenu::DrawModeXp, true},
        {OsVersionClassifier::OsWin2000, VeltMenu::DrawModeXp, 2, false}, // only 1 means the XP style
        {OsVersionClassifier::OsWin2000, VeltMenu::DrawModeXp, VeltMenu::DrawModeXp, true},
        {OsVersionClassifier::OsWin98, VeltMenu::DrawModeClassic, VeltMenu::DrawModeXp, true},
    };
    for (const auto& c : cases) {
        VeltMenu::s_osVersion = c.osVersion;
        VeltMenu::s_drawModeThemed = c.themed;
        VeltMenu::s_drawModeUnthemed = c.unthemed;
        EXPECT_EQ(VeltMenu::IsXpDrawStyle(), c.xpStyle) << c.osVersion;
        // 0xBE99 has the RC_PALETTE bit (0x0100) clear, so the device query must agree with the
        // general one. Setting that bit turns the XP style off whatever the modes say.
        EXPECT_EQ(VeltMenu::IsXpDrawStyleForDevice(0xBE99), VeltMenu::IsXpDrawStyle());
        EXPECT_FALSE(VeltMenu::IsXpDrawStyleForDevice(0xBE99 | RC_PALETTE));
    }
}

// XP with no theme recorded (as in the test prefix) is themed, so the themed mode decides.
TEST_F(MenuStyle, DrawStyleFollowsTheThemedModeOnXp) {
    VeltMenu::s_osVersion = OsVersionClassifier::OsWinXp;
    // Stops here if XP does not count as themed, since the table below would then exercise the
    // wrong mode.
    ASSERT_TRUE(VeltMenu::IsXpThemed());
    struct {
        int themed;
        int unthemed;
        bool xpStyle;
    } cases[] = {
        {VeltMenu::DrawModeXp, VeltMenu::DrawModeClassic, true},
        {VeltMenu::DrawModeClassic, VeltMenu::DrawModeXp, false},
        {2, VeltMenu::DrawModeXp, false}, // only 1 means the XP style
    };
    for (const auto& c : cases) {
        VeltMenu::s_drawModeThemed = c.themed;
        VeltMenu::s_drawModeUnthemed = c.unthemed;
        EXPECT_EQ(VeltMenu::IsXpDrawStyle(), c.xpStyle) << c.themed;
        EXPECT_EQ(VeltMenu::IsXpDrawStyleForDevice(0xBE99), c.xpStyle) << c.themed;
        EXPECT_FALSE(VeltMenu::IsXpDrawStyleForDevice(0xBE99 | RC_PALETTE));
    }
}

TEST_F(MenuStyle, ColourFunctionsAreTheBlends) {
    // Each channel moves towards 255 by the factor and drops its fraction: 10 + 245 * 0.7 = 181.5
    // gives 181.
    EXPECT_EQ(VeltMenu::LightenColor(RGB(10, 36, 106), 0.7), RGB(181, 189, 210));
    EXPECT_EQ(VeltMenu::DarkenColor(RGB(100, 150, 200), 0.5), RGB(50, 75, 100));
    // A factor above 1 leaves the colour as it was.
    EXPECT_EQ(VeltMenu::LightenColor(RGB(1, 2, 3), 1.5), RGB(1, 2, 3));
}

} // namespace
