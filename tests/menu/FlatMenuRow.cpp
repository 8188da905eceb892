/*
 * Paints the rows as overlapping solid fills, so order matters: the background goes first and the
 * bar last, over whatever lies in its columns.
 */
#include "FlatMenuRow.h"

namespace flatrow {

void PaintIdle(CDC& dc, const RECT& rc, COLORREF crBack, COLORREF crBar) {
    const int h = rc.bottom - rc.top;
    dc.FillSolidRect(rc.left, rc.top, rc.right - rc.left, h, crBack);
    dc.FillSolidRect(rc.left, rc.top, kBarWidth, h, crBar);
}

void PaintSeparator(CDC& dc, const RECT& rc, COLORREF crBack, COLORREF crBar, COLORREF crShadow,
                    COLORREF crLight) {
    const int h = rc.bottom - rc.top;
    // A row 3 high from top 10 gets the shadow at 11 and the light line at 12, its last row.
    const int row = rc.top + h / 2;
    const int lineWidth = rc.right - rc.left - kSeparatorLeft;
    dc.FillSolidRect(rc.left, rc.top, rc.right - rc.left, h, crBack);
    dc.FillSolidRect(rc.left + kSeparatorLeft, row, lineWidth, 1, crShadow);
    dc.FillSolidRect(rc.left + kSeparatorLeft, row + 1, lineWidth, 1, crLight);
    dc.FillSolidRect(rc.left, rc.top, kBarWidth, h, crBar);
}

} // namespace flatrow
