// CCopyChoice: where a window's picture comes from. The copy of its window DC comes first; a window drawn
// by the graphics card gives black there, and is asked for its full content next; the screen's pixels are
// taken only where the window is what the screen shows. The choice is taken one look at a time, so that
// nothing is copied that is not needed; plain logic, tested natively on a table of cases.
#pragma once

#include <optional>

#include "capture/CBlackPicture.h"

class CCopyChoice {
public:
    // One copy: whether it could be made, and how black it came back (a tally of no pixels when it could
    // not be read, which counts as not black: the copy stands as it is).
    struct Copy {
        bool bMade;
        CBlackPicture tally;
    };

    // What has been looked at so far; an empty optional is not looked at yet.
    struct Facts {
        bool bMinimised = false; // the window or its top-level ancestor
        bool bCloaked = false;   // hidden by the compositor: on another virtual desktop, or suspended
        std::optional<Copy> window;
        std::optional<Copy> fullContent;
        std::optional<bool> covered; // another program's window lies over part of the picture
        std::optional<Copy> screen;
    };

    enum class Step {
        CopyWindow,      // look next: copy the window DC
        CopyFullContent, // look next: ask the window for its full content
        LookForCover,    // look next: whether another window lies over it
        CopyScreen,      // look next: copy the screen in the picture's rectangle
        UseWindow,       // done: the window DC's copy
        UseFullContent,  // done: the window's full content
        UseScreen,       // done: the screen's copy
        Fail,            // done: there is no picture of this window to have
    };

    // The next look to take, or the choice once it is known. A minimised or cloaked window has no picture
    // the user can see: it fails whatever its copies would say, so that nothing else on the screen is
    // taken for it.
    static Step Next(const Facts& facts);

private:
    static bool IsFine(const std::optional<Copy>& copy) {
        return copy.has_value() && copy->bMade && !copy->tally.IsNearlyBlack();
    }
    // Of two copies that both came back black, the one with more of the window in it.
    static Step Best(const Facts& facts);
};
