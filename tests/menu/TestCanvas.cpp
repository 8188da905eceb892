/*
 * Gives drawing tests an off-screen surface in the screen's format and reads its pixels back as
 * COLORREFs, row by row from the top. A canvas keeps its bitmap selected from constructor to
 * destructor, apart from a short swap in Pixels. TestSysColors replaces system colours for its own
 * lifetime and then puts the old ones back.
 */
#include "TestCanvas.h"

#include "framework/CScopedSelect.h"

TestCanvas::TestCanvas(int width, int height, COLORREF crFill) : m_width(width), m_height(height) {
    HDC hScreen = ::GetDC(nullptr);
    m_dc.CreateCompatibleDC(hScreen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would yield
    // another one.
    m_bitmap.CreateCompatibleBitmap(hScreen, width, height);
    ::ReleaseDC(nullptr, hScreen);
    m_hOldBitmap = m_dc.SelectObject(m_bitmap);
    m_dc.FillSolidRect(0, 0, width, height, crFill);
}

TestCanvas::~TestCanvas() {
    // GDI does not delete a bitmap that is still selected, so it has to leave the DC before the
    // members are destroyed.
    m_dc.SelectObject(m_hOldBitmap);
}

// pixels must hold width x height entries; with width 16, the pixel at (2, 1) is entry 18.
void TestCanvas::MakeBitmap(CBitmap* pBmp, int width, int height, const std::vector<COLORREF>& pixels) {
    HDC hScreen = ::GetDC(nullptr);
    pBmp->CreateCompatibleBitmap(hScreen, width, height);
    ::ReleaseDC(nullptr, hScreen);
    CDC dc;
    dc.CreateCompatibleDC(static_cast<HDC>(nullptr));
    CScopedSelect select(dc, *pBmp);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            dc.SetPixel(x, y, pixels[static_cast<size_t>(y * width + x)]);
        }
    }
}

// The bitmap must not be selected elsewhere, since GDI allows it in only one DC at a time.
std::vector<COLORREF> TestCanvas::ReadBitmap(CBitmap* pBmp) {
    BITMAP info{};
    pBmp->GetBitmap(&info);
    CDC dc;
    dc.CreateCompatibleDC(static_cast<HDC>(nullptr));
    CScopedSelect select(dc, *pBmp);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x) {
            pixels.push_back(dc.GetPixel(x, y));
        }
    }
    return pixels;
}

std::vector<COLORREF> TestCanvas::Pixels() const {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_width;
    info.bmiHeader.biHeight = -m_height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    // At 32 bits a pixel the rows need no padding, so one array holds them end to end.
    std::vector<RGBQUAD> bits(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    // GetDIBits wants the bitmap out of every DC.
    HGDIOBJ hBitmap = ::SelectObject(m_dc, m_hOldBitmap);
    ::GetDIBits(m_dc, static_cast<HBITMAP>(hBitmap), 0, static_cast<UINT>(m_height), bits.data(), &info,
                DIB_RGB_COLORS);
    ::SelectObject(m_dc, hBitmap);
    std::vector<COLORREF> pixels;
    pixels.reserve(bits.size());
    for (const RGBQUAD& q : bits) {
        // RGBQUAD stores blue first and COLORREF red first, so the channels are repacked, not
        // copied.
        pixels.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    }
    return pixels;
}

// The tick is seven columns, each a vertical run of 3 pixels, or 2 when short. At (10, 20) column
// 2 is the lowest and covers rows 24 to 26.
std::set<std::pair<int, int>> TestCanvas::TickPixels(int x, int y, bool bShort) {
    const int firstRow[] = {2, 3, 4, 3, 2, 1, 0};
    std::set<std::pair<int, int>> pixels;
    for (int k = 0; k < 7; ++k) {
        for (int r = 0; r < (bShort ? 2 : 3); ++r) {
            pixels.insert({x + k, y + firstRow[k] + r});
        }
    }
    return pixels;
}

TestSysColors::TestSysColors(std::vector<int> indexes, std::vector<COLORREF> colors)
    : m_indexes(std::move(indexes)) {
    // Reads the member, as the parameter has been moved from. The old colours must be saved before
    // the call below replaces them.
    for (int index : m_indexes) {
        m_saved.push_back(::GetSysColor(index));
    }
    ::SetSysColors(static_cast<int>(m_indexes.size()), m_indexes.data(), colors.data());
}

// System colours are shared by the whole desktop, so they would otherwise stay changed for later
// tests and other programs.
TestSysColors::~TestSysColors() {
    ::SetSysColors(static_cast<int>(m_indexes.size()), m_indexes.data(), m_saved.data());
}
