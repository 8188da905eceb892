// The key letter of an item text: the character after a lone "&", before any tab.
#include <gtest/gtest.h>

#include "menu/MenuMnemonic.h"

namespace {

// An expected value of 0 means that the text has no key letter; the text itself may be null.
struct MnemonicCase {
    const wchar_t* text;
    wchar_t expected;
};

class Mnemonic : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(Mnemonic, IsTheCharacterAfterALoneAmpersand) {
    EXPECT_EQ(MenuMnemonic::Of(GetParam().text), GetParam().expected);
}

// Ampersands pair up from the left: in "A&&&B" the first two are a literal one and the third marks
// B, while "&&&&x" is two pairs and marks nothing. The first lone one wins, and the letter keeps
// its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mnemonic,
    ::testing::Values(MnemonicCase{L"\u6293\u56fe(&S)", L'S'}, MnemonicCase{L"\u4fdd\u5b58", 0},
                      MnemonicCase{L"&Open\tCtrl+O", L'O'}, MnemonicCase{L"Open\tCtrl+&O", 0},
                      MnemonicCase{L"A&&B", 0}, MnemonicCase{L"A&&&B", L'B'}, MnemonicCase{L"&&&&x", 0},
                      MnemonicCase{L"x&", 0}, MnemonicCase{L"x&\tY", 0}, MnemonicCase{L"&a&b", L'a'},
                      MnemonicCase{L"(&\u4e2d)", L'\u4e2d'}, MnemonicCase{L"", 0}, MnemonicCase{nullptr, 0}));

} // namespace
