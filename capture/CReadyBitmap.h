// CReadyBitmap: a bitmap the size of the picked window's copy, made while the user aims, for F3's copy to
// be written into. Much of a new bitmap's cost is its memory's first use; made in the hunt's idle time, it
// is no longer paid between the key and the clipboard.
#pragma once

#include <windows.h>

#include "framework/CBitmap.h"

class CReadyBitmap {
public:
    // Holds a screen-compatible bitmap of that size, its memory in use, unless the one held already is.
    // One larger than kMostBytes is not held: that memory stays free until F3 asks for it.
    void Prepare(int nWidth, int nHeight);

    // The bitmap held, handed over; an empty one when none is.
    CBitmap Take();

    HBITMAP GetSafeHandle() const { return m_bitmap.GetSafeHandle(); }

    static constexpr unsigned long long kMostBytes = 64ull << 20;

private:
    CBitmap m_bitmap;
};
