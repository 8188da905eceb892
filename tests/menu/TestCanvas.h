// TestCanvas: a screen-compatible bitmap in a memory DC for drawing tests to draw into and read back,
// the check tick's pixels, and a count of live GDI objects for leak checks. TestSysColors: known system
// colours for the duration of a test.
#pragma once

#include <windows.h>

#include <set>
#include <utility>
#include <vector>

#include "framework/CBitmap.h"
#include "framework/CDC.h"

class TestCanvas {
public:
    TestCanvas(int width, int height, COLORREF crFill);
    ~TestCanvas();
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;

    CDC* DC() { return &m_dc; }
    COLORREF Pixel(int x, int y) const { return m_dc.GetPixel(x, y); }
    // All pixels, row by row (in one read: the drawing tests compare whole canvases).
    std::vector<COLORREF> Pixels() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // A screen-compatible bitmap of the given pixels (row by row), not selected anywhere.
    static void MakeBitmap(CBitmap* pBmp, int width, int height, const std::vector<COLORREF>& pixels);
    static std::vector<COLORREF> ReadBitmap(CBitmap* pBmp);
    // The pixels of the check tick with its top-left corner at (x, y): seven columns of strokes 3 pixels
    // long (2 when short), starting 2, 3, 4, 3, 2, 1, 0 rows down.
    static std::set<std::pair<int, int>> TickPixels(int x, int y, bool bShort);

private:
    int m_width;
    int m_height;
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap;
};

// Sets system colours for its lifetime and puts the previous ones back.
class TestSysColors {
public:
    TestSysColors(std::vector<int> indexes, std::vector<COLORREF> colors);
    ~TestSysColors();
    TestSysColors(const TestSysColors&) = delete;
    TestSysColors& operator=(const TestSysColors&) = delete;

private:
    std::vector<int> m_indexes;
    std::vector<COLORREF> m_saved;
};
