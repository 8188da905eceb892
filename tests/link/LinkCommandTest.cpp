// The command line of the link label's fallback: cut at the placeholder, target appended, and refused
// rather than cut when it would not fit.
#include <gtest/gtest.h>

#include <string>

#include "controls/CLinkCommand.h"

namespace {

// Code page 936: a lead byte opens a two-byte character.
bool IsGbkLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
const CCharSteps kGbk = CCharSteps::DoubleByte(IsGbkLeadByte);

struct LineCase {
    const char* name;
    std::string command;
    std::string target;
    std::string line;
};

const LineCase kLines[] = {
    {"QuotedPlaceholderCutAtItsQuote", "\"C:\\Web\\browse.exe\" \"%1\"", "mailto:a@b.cn",
     "\"C:\\Web\\browse.exe\"  mailto:a@b.cn"},
    {"BarePlaceholderCutAtPercent", "C:\\Web\\browse.exe -new %1 -end", "http://q.cn",
     "C:\\Web\\browse.exe -new  http://q.cn"},
    {"QuotedWinsOverAnEarlierBareOne", "browse %1 \"%1\"", "x", "browse %1  x"},
    {"NoPlaceholderTargetAppended", "C:\\Web\\browse.exe -nohome", "mailto:a@b.cn",
     "C:\\Web\\browse.exe -nohome mailto:a@b.cn"},
    {"PercentWithoutOneIsKept", "browse %2 %%", "t", "browse %2 %% t"},
    {"EmptyCommand", "", "t", " t"},
    // "浏览" in code page 936, then the placeholder.
    {"TwoByteCharactersBeforeThePlaceholder", "\xE4\xAF\xC0\xC0 \"%1\"", "t", "\xE4\xAF\xC0\xC0  t"},
};

class CommandLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, IsCutAndJoined) {
    std::string line = "untouched";
    ASSERT_TRUE(CLinkCommand::Build(GetParam().command, GetParam().target, kGbk, &line));
    EXPECT_EQ(line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(CommandLineBounds, TheLastByteThatFitsAndTheFirstThatDoesNot) {
    // 519 characters and the terminating zero fill the 520-byte buffer.
    const std::string command = "browse \"%1\"";
    const std::string kept = "browse ";
    const std::string fits(519 - kept.size() - 1, 't');
    std::string line;
    ASSERT_TRUE(CLinkCommand::Build(command, fits, kGbk, &line));
    EXPECT_EQ(line.size(), 519u);
    EXPECT_EQ(line, kept + " " + fits);

    line = "untouched";
    EXPECT_FALSE(CLinkCommand::Build(command, fits + "t", kGbk, &line));
    EXPECT_EQ(line, "untouched");
    // A long command fails the same way, however short the target.
    EXPECT_FALSE(CLinkCommand::Build(std::string(519, 'c'), "", kGbk, &line));
    EXPECT_FALSE(CLinkCommand::Build(std::string(600, 'c') + " %1", "t", kGbk, &line));
    EXPECT_EQ(line, "untouched");
}

TEST(CommandLineSearch, FindsThePlaceholderOnlyOnCharacterBoundaries) {
    // 0x81 0x25 would be one character whose trail byte looks like '%' (a made-up lead rule for the test).
    const CCharSteps leadIs81 = CCharSteps::DoubleByte([](unsigned char c) { return c == 0x81; });
    std::string line;
    ASSERT_TRUE(CLinkCommand::Build("b \x81%1 %1", "t", leadIs81, &line));
    EXPECT_EQ(line, "b \x81%1  t");
    // In UTF-8 no byte of "%1" is part of another character: "浏览" then the placeholder.
    ASSERT_TRUE(CLinkCommand::Build("\xE6\xB5\x8F\xE8\xA7\x88 %1", "t", CCharSteps::Utf8(), &line));
    EXPECT_EQ(line, "\xE6\xB5\x8F\xE8\xA7\x88  t");
}

} // namespace
