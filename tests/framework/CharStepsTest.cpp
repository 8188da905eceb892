// Walking texts by whole characters: the width of each character in UTF-8 and in a double-byte code page,
// and a search that never matches inside one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CCharSteps.h"

namespace {

bool IsGbkLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

// The widths of the characters of text, one after the other.
std::vector<size_t> Widths(const CCharSteps& steps, const std::string& text) {
    std::vector<size_t> widths;
    for (size_t i = 0; i < text.size(); i += widths.back()) {
        widths.push_back(steps.Width(text, i));
    }
    return widths;
}

struct WidthCase {
    const char* name;
    bool utf8;
    std::string text;
    std::vector<size_t> widths;
};

class CharWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(CharWidths, AreWholeCharacters) {
    const WidthCase& c = GetParam();
    const CCharSteps steps = c.utf8 ? CCharSteps::Utf8() : CCharSteps::DoubleByte(IsGbkLeadByte);
    EXPECT_EQ(Widths(steps, c.text), c.widths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharWidths,
    ::testing::Values(
        WidthCase{"Ascii", true, "ab", {1, 1}},
        // "é", "中", U+1F4F7 and "캡": two, three, four and three bytes.
        WidthCase{"Utf8AllLengths", true, "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x93\xB7\xEC\xBA\xA1", {2, 3, 4, 3}},
        WidthCase{"Utf8CutAtTheEnd", true, "a\xE4\xB8", {1, 1, 1}},
        WidthCase{"Utf8LeadWithoutContinuation",
                  true,
                  "\xE4"
                  "a\xC3",
                  {1, 1, 1}},
        WidthCase{"Utf8NoLeadBytes", true, "\x80\xC0\xC1\xF5\xFF", {1, 1, 1, 1, 1}},
        WidthCase{"GbkPairs",
                  false,
                  "a\xD6\xD0\x83\x7C"
                  "b",
                  {1, 2, 2, 1}},
        WidthCase{"GbkLoneLeadAtTheEnd", false, "a\xD6", {1, 1}},
        WidthCase{"GbkNoLeadBytes", false, "\x80\xFF", {1, 1}}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

TEST(CharSearch, MatchesOnlyOnCharacterBoundaries) {
    // 0x81 0x25 would be one character whose trail byte looks like '%' (a made-up lead rule for the test).
    const CCharSteps leadIs81 = CCharSteps::DoubleByte([](unsigned char c) { return c == 0x81; });
    EXPECT_EQ(leadIs81.Find("\x81%1 %1", "%1"), 4u);
    EXPECT_EQ(leadIs81.Find("a%1", "%1"), 1u);
    EXPECT_EQ(leadIs81.Find("\x81%1", "%1"), std::string::npos);
    // A lead byte at the very end stands alone.
    EXPECT_EQ(leadIs81.Find("%\x81", "\x81"), 1u);
    // In UTF-8 the second half of one character and the first of the next are no match.
    EXPECT_EQ(CCharSteps::Utf8().Find("\xE4\xB8\xAD\xE6\x96\x87", "\xAD\xE6"), std::string::npos);
    EXPECT_EQ(CCharSteps::Utf8().Find("\xE4\xB8\xAD\xE6\x96\x87", "\xE6\x96\x87"), 3u);
}

TEST(CharFit, NeverSplitsACharacter) {
    const CCharSteps utf8 = CCharSteps::Utf8();
    EXPECT_EQ(utf8.FitLength("a\xE4\xB8\xAD", 3), 1u);
    EXPECT_EQ(utf8.FitLength("a\xE4\xB8\xAD", 4), 4u);
    EXPECT_EQ(utf8.FitLength("abc", 0), 0u);
    EXPECT_EQ(CCharSteps::DoubleByte(IsGbkLeadByte).FitLength("a\xD6\xD0", 2), 1u);
}

} // namespace
