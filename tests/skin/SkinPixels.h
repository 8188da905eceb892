// Test helpers for the skinned-button tests: pictures read back from bitmaps as rows of COLORREF.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/CRect.h"

struct Raster {
    int cx = 0;
    int cy = 0;
    std::vector<COLORREF> px;

    COLORREF At(int x, int y) const { return px[static_cast<size_t>(y) * cx + x]; }
    // Bounding box of the pixels of exactly this colour (empty when there are none).
    CRect BoundsOf(COLORREF cr) const;
    int Count(COLORREF cr) const;
    bool operator==(const Raster& o) const { return cx == o.cx && cy == o.cy && px == o.px; }
};

// hBitmap must not be selected into a DC.
Raster ReadBitmap(HBITMAP hBitmap);
