// CBlackPicture: tells whether a picture is (nearly) all black. A window drawn by the graphics card
// (browsers, Electron programs, DirectX) comes back black from a copy of its window DC, while the screen
// shows it right. Pixels are fed in pieces, so that a picture that is clearly not black is told after its
// first rows. Pure arithmetic, tested natively.
#pragma once

#include <cstddef>
#include <cstdint>

class CBlackPicture {
public:
    // At most one pixel in kPixelsPerStray may be other than black (0,0,0) in a picture that counts as
    // black, which leaves room for a stray pixel such as a caret. Measured under Wine: a copy that failed
    // this way (a child window of another program through its own DC) is black to the last pixel; real
    // top-level pictures had 7.5 % (a black window with a prompt, frame included) to 99.6 % (notepad)
    // pixels that are not black. A black child panel with a short prompt had 0.009 %: such a picture counts
    // as black, and it is the screen, black there as well, that keeps it (TakeScreen).
    static constexpr uint64_t kPixelsPerStray = 1000;

    explicit CBlackPicture(uint64_t nPixels) : m_nPixels(nPixels) {}

    // n more pixels, 0x00RRGGBB (the top byte is ignored).
    void Add(const uint32_t* pPixels, size_t n);
    // True once more pixels than allowed are not black: the rest need not be read.
    bool IsClearlyNotBlack() const { return m_nNotBlack > Allowance(); }
    // True when every pixel was added and at most the allowance of them are not black. A picture of no
    // pixels (or one that could not be read, see the callers) is neither black nor clearly not.
    bool IsNearlyBlack() const { return m_nPixels > 0 && m_nSeen == m_nPixels && !IsClearlyNotBlack(); }
    // The pixels added so far that are not black.
    uint64_t NotBlack() const { return m_nNotBlack; }

    // Whether a picture should come from the screen rather than from the window: the window's copy is
    // nearly black while the screen, in the same rectangle, is not.
    static bool TakeScreen(const CBlackPicture& window, const CBlackPicture& screen) {
        return window.IsNearlyBlack() && screen.IsClearlyNotBlack();
    }

private:
    uint64_t Allowance() const { return m_nPixels / kPixelsPerStray; }

    uint64_t m_nPixels;
    uint64_t m_nSeen = 0;
    uint64_t m_nNotBlack = 0;
};
