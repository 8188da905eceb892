// CBlackPicture: tells whether a picture is (nearly) all black. A window drawn by the graphics card
// (browsers, Electron programs, DirectX) comes back black from a copy of its window DC, while the screen
// shows it right. Pixels are fed in pieces, so that a picture that is clearly not black is told after its
// first rows. Pure arithmetic, tested natively.
#pragma once

#include <cstddef>
#include <cstdint>

class CBlackPicture {
public:
    // At most one pixel in s_nPixelsPerStray may be other than black (0,0,0) in a picture that counts as
    // black. A copy that failed this way is black to the last pixel; a window's real picture, even a dark
    // one or a black console with a line of text, has thousands of pixels that are not black. The
    // allowance leaves room for a stray pixel (a caret drawn over the black).
    static constexpr uint64_t s_nPixelsPerStray = 1000;

    explicit CBlackPicture(uint64_t nPixels) : m_nPixels(nPixels) {}

    // n more pixels, 0x00RRGGBB (the top byte is ignored).
    void Add(const uint32_t* pPixels, size_t n);
    // True once more pixels than allowed are not black: the rest need not be read.
    bool IsClearlyNotBlack() const { return m_nNotBlack > Allowance(); }
    // True when every pixel was added and at most the allowance of them are not black. A picture of no
    // pixels (or one that could not be read, see the callers) is neither black nor clearly not.
    bool IsNearlyBlack() const { return m_nPixels > 0 && m_nSeen == m_nPixels && !IsClearlyNotBlack(); }

    // Whether a picture should come from the screen rather than from the window: the window's copy is
    // nearly black while the screen, in the same rectangle, is not.
    static bool TakeScreen(const CBlackPicture& window, const CBlackPicture& screen) {
        return window.IsNearlyBlack() && screen.IsClearlyNotBlack();
    }

private:
    uint64_t Allowance() const { return m_nPixels / s_nPixelsPerStray; }

    uint64_t m_nPixels;
    uint64_t m_nSeen = 0;
    uint64_t m_nNotBlack = 0;
};
