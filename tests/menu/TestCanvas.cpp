#include "TestCanvas.h"

#include "framework/CScopedSelect.h"

TestCanvas::TestCanvas(int width, int height, COLORREF crFill) : m_width(width), m_height(height) {
    HDC hScreen = ::GetDC(nullptr);
    m_dc.CreateCompatibleDC(hScreen);
    m_bitmap.CreateCompatibleBitmap(hScreen, width, height);
    ::ReleaseDC(nullptr, hScreen);
    m_hOldBitmap = m_dc.SelectObject(m_bitmap);
    m_dc.FillSolidRect(0, 0, width, height, crFill);
}

TestCanvas::~TestCanvas() {
    m_dc.SelectObject(m_hOldBitmap);
}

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

int TestCanvas::CountGdiObjects() {
    int count = 0;
    for (UINT_PTR h = 0x20; h <= 0xFFFF; ++h) {
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0) {
            ++count;
        }
    }
    return count;
}
