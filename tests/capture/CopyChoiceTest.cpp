// Where a window's picture comes from, on a table of what its copies, the z-order and the compositor say:
// the choice, and the looks taken on the way (none that the choice did not need).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "capture/CCopyChoice.h"

namespace {

using Step = CCopyChoice::Step;

constexpr uint64_t kPixels = 300 * 200; // 60 pixels may stray in a picture that counts as black

// A tally of a picture of kPixels pixels of which nNotBlack are not black.
CBlackPicture Picture(uint64_t nNotBlack) {
    CBlackPicture tally(kPixels);
    const std::vector<uint32_t> bright(nNotBlack, 0xFFFFFFu);
    const std::vector<uint32_t> black(kPixels - nNotBlack, 0);
    tally.Add(bright.data(), bright.size());
    tally.Add(black.data(), black.size());
    return tally;
}

const CCopyChoice::Copy kBlack{true, Picture(0)};
const CCopyChoice::Copy kFewStrays{true, Picture(7)};
const CCopyChoice::Copy kFine{true, Picture(kPixels)};
const CCopyChoice::Copy kFailed{false, CBlackPicture(0)};
// A copy that could be made but not read back: it stands as it is.
const CCopyChoice::Copy kUnread{true, CBlackPicture(0)};

// What each look finds, should it be taken.
struct World {
    bool bMinimised;
    bool bCloaked;
    CCopyChoice::Copy window;
    CCopyChoice::Copy fullContent;
    bool bCovered;
    CCopyChoice::Copy screen;
};

struct Case {
    const char* name;
    World world;
    const char* looks; // W window DC, F full content, C cover, S screen
    Step choice;
};

const Case kCases[] = {
    {"CopyIsFine", {false, false, kFine, kFine, false, kFine}, "W", Step::UseWindow},
    {"NearlyBlackThenFullContentIsFine",
     {false, false, kFewStrays, kFine, false, kFine},
     "WF",
     Step::UseFullContent},
    {"BothBlackUncovered", {false, false, kBlack, kBlack, false, kFine}, "WFCS", Step::UseScreen},
    {"BothBlackCovered", {false, false, kBlack, kBlack, true, kFine}, "WFC", Step::UseWindow},
    {"Minimised", {true, false, kFine, kFine, false, kFine}, "", Step::Fail},
    {"Cloaked", {false, true, kFine, kFine, false, kFine}, "", Step::Fail},
    // The best copy the window gave stands when the screen cannot be taken: the one with more in it.
    {"BothBlackCoveredFullContentHasMore",
     {false, false, kBlack, kFewStrays, true, kFine},
     "WFC",
     Step::UseFullContent},
    {"BothBlackCoveredWindowHasMore",
     {false, false, kFewStrays, kBlack, true, kFine},
     "WFC",
     Step::UseWindow},
    {"BothBlackAndSoIsTheScreen", {false, false, kBlack, kBlack, false, kBlack}, "WFCS", Step::UseWindow},
    {"BothBlackScreenCopyFailed", {false, false, kBlack, kBlack, false, kFailed}, "WFCS", Step::UseWindow},
    {"FullContentFailedUncovered", {false, false, kBlack, kFailed, false, kFine}, "WFCS", Step::UseScreen},
    {"FullContentFailedCovered", {false, false, kFewStrays, kFailed, true, kFine}, "WFC", Step::UseWindow},
    {"WindowCopyFailed", {false, false, kFailed, kFine, false, kFine}, "W", Step::Fail},
    {"WindowCopyUnread", {false, false, kUnread, kFine, false, kFine}, "W", Step::UseWindow},
    {"FullContentUnread", {false, false, kBlack, kUnread, false, kFine}, "WF", Step::UseFullContent},
    {"MinimisedAndCloaked", {true, true, kBlack, kBlack, false, kFine}, "", Step::Fail},
};

// Takes the looks Next asks for, one at a time, as the copy does; the looks taken and the choice.
std::string Walk(const World& world, Step& choice) {
    CCopyChoice::Facts facts;
    facts.bMinimised = world.bMinimised;
    facts.bCloaked = world.bCloaked;
    std::string looks;
    for (int n = 0; n < 10; ++n) {
        switch (choice = CCopyChoice::Next(facts)) {
        case Step::CopyWindow:
            EXPECT_FALSE(facts.window.has_value()) << "asked twice";
            facts.window = world.window;
            looks += 'W';
            break;
        case Step::CopyFullContent:
            EXPECT_FALSE(facts.fullContent.has_value()) << "asked twice";
            facts.fullContent = world.fullContent;
            looks += 'F';
            break;
        case Step::LookForCover:
            EXPECT_FALSE(facts.covered.has_value()) << "asked twice";
            facts.covered = world.bCovered;
            looks += 'C';
            break;
        case Step::CopyScreen:
            EXPECT_FALSE(facts.screen.has_value()) << "asked twice";
            facts.screen = world.screen;
            looks += 'S';
            break;
        default:
            return looks;
        }
    }
    ADD_FAILURE() << "no choice after ten looks";
    return looks;
}

class CopyChoice : public ::testing::TestWithParam<Case> {};

TEST_P(CopyChoice, TakesOnlyTheLooksItNeedsAndChooses) {
    const Case& c = GetParam();
    Step choice = Step::Fail;
    EXPECT_EQ(Walk(c.world, choice), c.looks);
    EXPECT_EQ(static_cast<int>(choice), static_cast<int>(c.choice));
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyChoice, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
