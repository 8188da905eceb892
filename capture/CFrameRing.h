// CFrameRing: tells whether an image still shows the pick frame, a black band along each edge of the window
// (see CPickFrameShape). Where the screen is one surface (Wine), a copy of the window holds whatever lies
// over it; once the frame's window is hidden, the strip it covered comes back when the window's program
// repaints it, which can be later than the hiding returns: a copy taken before then would keep the frame.
// Pure arithmetic on pixels, so that it is tested natively.
#pragma once

#include <cstdint>

#include "capture/CPickFrameShape.h"

class CFrameRing {
public:
    // How deep the frame's band is.
    static constexpr int kThickness = CPickFrameShape::kThickness;

    CFrameRing(int nWidth, int nHeight);

    // Row y (0 is the top) of the image: nWidth values 0x00RRGGBB (the top byte is ignored). Each row is
    // given once, in any order.
    void AddRow(int y, const uint32_t* row);
    // What AddRow counts of a row below the top band and above the bottom one: only its ends matter, the
    // first and the last kThickness pixels (left and right).
    void AddRowEnds(int y, const uint32_t* left, const uint32_t* right);

    // True when at least one edge's band is nine in ten black: a frame that is still there, or a part of it
    // that the repaint has not reached yet. A window whose own edge is black that deep passes for framed,
    // which costs a short wait and nothing else; a one-pixel black border does not.
    bool IsFramed() const;

    // The same test for a whole image, rows top first.
    static bool IsFramed(const uint32_t* pixels, int nWidth, int nHeight);

private:
    enum Edge { kTop, kBottom, kLeft, kRight, kEdges };

    int m_nWidth;
    int m_nHeight;
    int64_t m_nPixels[kEdges] = {};
    int64_t m_nBlack[kEdges] = {};
};
