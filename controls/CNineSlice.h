// CNineSlice: where the nine pieces of one strip image go when it is scaled to a button's client size.
// Corners keep their size, edges stretch along their length only, the centre stretches both ways.
#pragma once

#include <array>

class CNineSlice {
public:
    // One block transfer: destination rectangle and source rectangle (x, y, width, height).
    struct Piece {
        int xDst, yDst, cxDst, cyDst;
        int xSrc, ySrc, cxSrc, cySrc;
        bool operator==(const Piece& o) const;
    };
    struct Borders {
        int nTop, nBottom, nLeft, nRight;
    };

    // Image nIndex of a strip of nCount equally wide images, cut to a client area of cx x cy pixels.
    CNineSlice(int nStripWidth, int nStripHeight, int nCount, int nIndex, const Borders& borders, int cx,
               int cy);

    // False when the image is not in the strip, or a border does not fit the image or the client area
    // (negative stretch sizes would mirror the picture).
    bool IsValid() const { return m_bValid; }
    // Copied unscaled, in the order top-left, bottom-left, top-right, bottom-right.
    const std::array<Piece, 4>& Corners() const { return m_corners; }
    // Stretched, in the order centre, top, bottom, left, right.
    const std::array<Piece, 5>& Stretched() const { return m_stretched; }

private:
    bool m_bValid = false;
    std::array<Piece, 4> m_corners{};
    std::array<Piece, 5> m_stretched{};
};
