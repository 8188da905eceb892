// The flat (XP) style's item rows as the drawing tests paint their expected pictures, with plain fills at
// the style's measures: the bar the pictures stand on, the etched separator line, where a picture and a
// label start. Shared by the menu's own drawing tests and the tray popup's end-to-end rows.
#pragma once

#include <windows.h>

#include "framework/CDC.h"

namespace flatrow {

constexpr int kBarWidth = 23;      // the bar of the pictures, from the row's left edge
constexpr int kSeparatorLeft = 30; // where the etched line starts
constexpr int kPictureLeft = 4;    // where an idle item's 16 x 15 picture starts
constexpr int kLabelLeft = 31;     // where an item's label starts

// An idle (unselected) item's row over rc: crBack with the bar in crBar.
void PaintIdle(CDC& dc, const RECT& rc, COLORREF crBack, COLORREF crBar);
// A separator's row over rc: crBack, the etched line in its middle row (crShadow over crLight), the bar.
void PaintSeparator(CDC& dc, const RECT& rc, COLORREF crBack, COLORREF crBar, COLORREF crShadow,
                    COLORREF crLight);

} // namespace flatrow
