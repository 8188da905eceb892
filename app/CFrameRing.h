// CFrameRing: tells whether an image still shows the pick frame. The frame is a black pen three pixels wide
// on the window's outline, clipped to the window: its outer half falls outside and is cut away, so what shows
// is a black band along each edge, two pixels deep. It is erased by having the window's program repaint it,
// and that repaint can reach the screen later than the erase returns; a copy taken before then would keep it.
// Pure arithmetic on pixels, so that it is tested natively.
#pragma once

#include <cstdint>

class CFrameRing {
public:
    // The pen the frame is drawn with, and how deep the band of it is that shows inside the window.
    static constexpr int s_nPenWidth = 3;
    static constexpr int s_nThickness = s_nPenWidth - s_nPenWidth / 2;

    CFrameRing(int nWidth, int nHeight);

    // Row y (0 is the top) of the image: nWidth values 0x00RRGGBB (the top byte is ignored). Each row is
    // given once, in any order.
    void AddRow(int y, const uint32_t* row);
    // What AddRow counts of a row below the top band and above the bottom one: only its ends matter, the
    // first and the last s_nThickness pixels (left and right).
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
