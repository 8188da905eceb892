// Tooltips cut to the shell record's 63 bytes, never inside a character: neither a UTF-8 sequence nor a
// double-byte character of code page 936.
#include <gtest/gtest.h>

#include <string>

#include "tray/TrayTipText.h"

namespace {

// Code page 936: a lead byte (0x81 to 0xFE) opens a two-byte character.
bool IsGbkLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

const CCharSteps kUtf8 = CCharSteps::Utf8();
const CCharSteps kGbk = CCharSteps::DoubleByte(IsGbkLeadByte);

const std::string kZhongGbk = "\xD6\xD0";       // "中" in code page 936
const std::string kZhongUtf8 = "\xE4\xB8\xAD";  // "中" in UTF-8
const std::string kCamera = "\xF0\x9F\x93\xB7"; // U+1F4F7 in UTF-8

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) {
        r += s;
    }
    return r;
}

struct CutCase {
    const char* name;
    const CCharSteps* steps;
    std::string text;
    size_t expectedLength;
};

class TipCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(TipCut, KeepsTheLongestWholeStart) {
    const CutCase& c = GetParam();
    const std::string cut = TrayTipText::Cut(c.text.c_str(), *c.steps);
    EXPECT_EQ(cut, c.text.substr(0, c.expectedLength));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TipCut,
    ::testing::Values(CutCase{"Short", &kUtf8, "Quillet V1.0", 12}, CutCase{"Empty", &kUtf8, "", 0},
                      // A tip of exactly the field's size, and one byte more.
                      CutCase{"AsciiOf63", &kUtf8, std::string(63, 'a'), 63},
                      CutCase{"AsciiOf64", &kUtf8, std::string(64, 'a'), 63},
                      CutCase{"AsciiOf200", &kGbk, std::string(200, 'a'), 63},
                      CutCase{"Utf8ExactlyTheField", &kUtf8, Repeat(kZhongUtf8, 21), 63},
                      CutCase{"Utf8OneMore", &kUtf8, Repeat(kZhongUtf8, 22), 63},
                      // A three-byte character across the limit: ending at 63, at 64 and at 65.
                      CutCase{"Utf8EndsAt63", &kUtf8, std::string(60, 'a') + kZhongUtf8 + "b", 63},
                      CutCase{"Utf8WouldEndAt64", &kUtf8, std::string(61, 'a') + kZhongUtf8, 61},
                      CutCase{"Utf8WouldEndAt65", &kUtf8, std::string(62, 'a') + kZhongUtf8, 62},
                      // A four-byte one across it.
                      CutCase{"Utf8FourBytesAcross", &kUtf8, std::string(60, 'a') + kCamera, 60},
                      // Bytes that make no character count one each, as the system shows them.
                      CutCase{"Utf8BrokenSequence", &kUtf8, std::string(61, 'a') + "\xE4\xB8" + "b", 63},
                      CutCase{"Utf8StrayContinuation", &kUtf8, std::string(62, 'a') + "\x80\x80", 63},
                      // A double-byte character across the limit.
                      CutCase{"GbkExactlyTheField", &kGbk, std::string(61, 'a') + kZhongGbk + "b", 63},
                      CutCase{"GbkWouldEndAt64", &kGbk, std::string(62, 'a') + kZhongGbk, 62},
                      CutCase{"GbkPairsOnly", &kGbk, Repeat(kZhongGbk, 40), 62},
                      CutCase{"GbkPairsThenAscii", &kGbk, Repeat(kZhongGbk, 31) + "bc", 63},
                      CutCase{"GbkLeadAt63", &kGbk, std::string(62, 'a') + "\x81\x40", 62},
                      // A lead byte with no partner before the end is a character of its own.
                      CutCase{"GbkLoneLeadAtEnd", &kGbk, std::string(62, 'a') + "\xD6", 63},
                      // 0x80 and 0xFF are no lead bytes of 936: single bytes.
                      CutCase{"GbkNoLeadBytes", &kGbk, std::string(62, 'a') + "\x80\xFF", 63}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(TipCut, NullIsEmpty) {
    EXPECT_EQ(TrayTipText::Cut(nullptr, kUtf8), "");
}

TEST(TipCut, OtherLimits) {
    EXPECT_EQ(TrayTipText::Cut(("a" + kZhongGbk).c_str(), kGbk, 2), "a");
    EXPECT_EQ(TrayTipText::Cut(("a" + kZhongGbk).c_str(), kGbk, 3), "a" + kZhongGbk);
    EXPECT_EQ(TrayTipText::Cut(("a" + kZhongUtf8).c_str(), kUtf8, 3), "a");
    EXPECT_EQ(TrayTipText::Cut(("a" + kZhongUtf8).c_str(), kUtf8, 4), "a" + kZhongUtf8);
    EXPECT_EQ(TrayTipText::Cut("abc", kUtf8, 0), "");
}

} // namespace
