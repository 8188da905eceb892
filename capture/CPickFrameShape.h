// CPickFrameShape: the shape of the pick frame's window over a picture rectangle: the window covers the
// rectangle, and a hole leaves all of it but a black band kThickness pixels deep along its edges uncovered.
// Plain arithmetic, kept free of Win32 so that it is tested natively on a table of cases.
#pragma once

#include <cstdint>

#include "capture/CPictureRect.h"

class CPickFrameShape {
public:
    using Rect = CPictureRect::Rect;

    // How deep the band is, inside the rectangle from each of its edges.
    static constexpr int32_t kThickness = 3;

    struct Shape {
        bool bShown;    // false when the rectangle is empty or larger than a window can be
        int32_t nWidth; // the window's size; it lies at the rectangle's top-left corner
        int32_t nHeight;
        Rect rcHole; // in the window's own coordinates; empty when the band covers the whole window
    };

    static Shape Of(const Rect& rcPicture);
};
