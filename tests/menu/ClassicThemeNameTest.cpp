/*
 * Runs ClassicThemeName::Matches on byte buffers with an explicit size and pins it to a
 * comparison, blind to case, of the text's tail with "Windows Classic.theme". The path table goes
 * through MatchesValue, while the other tests build their buffers themselves to control where the
 * terminator lies.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "menu/ClassicThemeName.h"

namespace {

// The value in a buffer of exactly its own length plus its NUL, so that the sanitizers see any overread.
bool MatchesValue(const char* value) {
    std::vector<char> buffer(value, value + std::strlen(value) + 1);
    return ClassicThemeName::Matches(buffer.data(), buffer.size());
}

// No separator is needed before the name: two non-ASCII bytes directly in front still match, but
// one trailing space does not.
TEST(ClassicThemeName, PathRules) {
    const struct {
        const char* value;
        bool expected;
    } cases[] = {
        {"C:\\WINDOWS\\Resources\\Themes\\Windows Classic.theme", true},
        {"C:\\WINDOWS\\Resources\\Themes\\windows classic.THEME", true},
        {"WINDOWS CLASSIC.THEME", true},
        {"Windows Classic.theme", true},
        {"\xC4\xE3Windows Classic.theme", true},
        {"C:\\WINDOWS\\Resources\\Themes\\Windows Classic.theme.bak", false},
        {"C:\\WINDOWS\\Resources\\Themes\\Windows Classic.theme ", false},
        {"C:\\WINDOWS\\Resources\\Themes\\Luna.theme", false},
        {"Windows_Classic.theme", false},
        {"indows Classic.theme", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchesValue(c.value), c.expected) << c.value;
    }
}

TEST(ClassicThemeName, ValueWithoutTerminatorIsReadToTheBufferEndOnly) {
    const char name[] = "Windows Classic.theme";
    // sizeof counts the NUL, so 22 - 1 leaves just the 21 characters.
    std::vector<char> exact(name, name + sizeof name - 1);
    EXPECT_TRUE(ClassicThemeName::Matches(exact.data(), exact.size()));
    EXPECT_FALSE(ClassicThemeName::Matches(exact.data(), exact.size() - 1));
}

TEST(ClassicThemeName, TextEndsAtItsTerminator) {
    // The size passed is 27 and takes in the bytes behind the first NUL, which must not count.
    const char value[] = "Windows Classic.theme\0.bak";
    EXPECT_TRUE(ClassicThemeName::Matches(value, sizeof value));
    EXPECT_FALSE(ClassicThemeName::Matches(nullptr, 0));
}

} // namespace
