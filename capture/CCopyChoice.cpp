/*
 * Takes the facts in a fixed order and stops at the first one still empty, so a call yields either
 * the next look or a final choice; no state is kept between calls.
 */
#include "capture/CCopyChoice.h"

CCopyChoice::Step CCopyChoice::Next(const Facts& facts) {
    if (facts.bMinimised || facts.bCloaked) {
        return Step::Fail;
    }
    if (!facts.window) {
        return Step::CopyWindow;
    }
    if (!facts.window->bMade) {
        return Step::Fail;
    }
    if (IsFine(facts.window)) {
        return Step::UseWindow;
    }
    if (!facts.fullContent) {
        return Step::CopyFullContent;
    }
    if (IsFine(facts.fullContent)) {
        return Step::UseFullContent;
    }
    if (!facts.covered) {
        return Step::LookForCover;
    }
    if (!*facts.covered) {
        if (!facts.screen) {
            return Step::CopyScreen;
        }
        if (facts.screen->bMade && CBlackPicture::TakeScreen(facts.window->tally, facts.screen->tally)) {
            return Step::UseScreen;
        }
    }
    return Best(facts);
}

CCopyChoice::Step CCopyChoice::Best(const Facts& facts) {
    // By now both copies have been looked at, so both optionals hold a value. A tie, such as 0
    // against 0, keeps the window's copy.
    const bool full =
        facts.fullContent->bMade && facts.fullContent->tally.NotBlack() > facts.window->tally.NotBlack();
    return full ? Step::UseFullContent : Step::UseWindow;
}
