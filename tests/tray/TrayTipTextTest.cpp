// Tooltips cut to the shell record's 63 bytes, never inside a double-byte character of code page 936.
#include <gtest/gtest.h>

#include <string>

#include "tray/TrayTipText.h"

namespace {

const std::string kZhong = "\xD6\xD0"; // "中" in code page 936

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) {
        r += s;
    }
    return r;
}

struct CutCase {
    const char* name;
    std::string text;
    size_t expectedLength;
};

class TipCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(TipCut, KeepsTheLongestWholeStart) {
    const CutCase& c = GetParam();
    const std::string cut = TrayTipText::Cut(c.text.c_str());
    EXPECT_EQ(cut, c.text.substr(0, c.expectedLength));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TipCut,
    ::testing::Values(CutCase{"Short", "Quillet V1.0", 12}, CutCase{"Empty", "", 0},
                      CutCase{"AsciiOf63", std::string(63, 'a'), 63},
                      CutCase{"AsciiOf64", std::string(64, 'a'), 63},
                      CutCase{"AsciiOf200", std::string(200, 'a'), 63},
                      CutCase{"PairEndsAt63", std::string(61, 'a') + kZhong + "b", 63},
                      CutCase{"PairWouldEndAt64", std::string(62, 'a') + kZhong, 62},
                      CutCase{"PairsOnly", Repeat(kZhong, 40), 62},
                      CutCase{"PairsThenAscii", Repeat(kZhong, 31) + "bc", 63},
                      // A lead byte whose trail byte would be the 64th: both go.
                      CutCase{"LeadAt63", std::string(62, 'a') + "\x81\x40", 62},
                      // A lead byte with no partner before the end is a character of its own.
                      CutCase{"LoneLeadAtEnd", std::string(62, 'a') + "\xD6", 63},
                      // 0x80 and 0xFF are no lead bytes: single bytes.
                      CutCase{"NoLeadBytes", std::string(62, 'a') + "\x80\xFF", 63}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(TipCut, NullIsEmpty) {
    EXPECT_EQ(TrayTipText::Cut(nullptr), "");
}

TEST(TipCut, OtherLimits) {
    EXPECT_EQ(TrayTipText::Cut(("a" + kZhong).c_str(), 2), "a");
    EXPECT_EQ(TrayTipText::Cut(("a" + kZhong).c_str(), 3), "a" + kZhong);
    EXPECT_EQ(TrayTipText::Cut("abc", 0), "");
}

} // namespace
