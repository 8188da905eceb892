// TestCanvas: a screen-compatible bitmap in a memory DC for drawing tests to draw into and read back,
// and a count of live GDI objects for leak checks.
#pragma once

#include <windows.h>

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
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // A screen-compatible bitmap of the given pixels (row by row), not selected anywhere.
    static void MakeBitmap(CBitmap* pBmp, int width, int height, const std::vector<COLORREF>& pixels);
    static std::vector<COLORREF> ReadBitmap(CBitmap* pBmp);
    // Live GDI objects of this process; counts through the handle table, since GetGuiResources is a stub.
    static int CountGdiObjects();

private:
    int m_width;
    int m_height;
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap;
};
