// CFrameRing: tells whether an image still shows the pick frame, a black ring three pixels wide along its
// edges. The frame is erased by having the window's program repaint it, and on some platforms that repaint
// reaches the screen a moment later than the erase returns; a copy taken before then would keep the frame.
// Pure arithmetic on pixels, so that it is tested natively.
#pragma once

#include <cstdint>

class CFrameRing {
public:
    static constexpr int s_nThickness = 3;

    // pixels: nWidth x nHeight values 0x00RRGGBB (the top byte is ignored), rows top first. True when at
    // least nine in ten pixels of the ring are black: a window whose own edges are black enough to pass
    // for the frame is taken for framed, which costs a short wait and nothing else.
    static bool IsFramed(const uint32_t* pixels, int nWidth, int nHeight);
};
