// The pick frame as Quillet draws it, into memory DCs: where its pixels fall, for a top-level window and for
// a child reached through its parent's DC; that the frame check sees it; and the copy's reading and
// comparing of pixels band by band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/CBitmapRows.h"
#include "app/CFrameRing.h"
#include "app/CPickFrame.h"
#include "app/CSettledCopy.h"
#include "framework/CBitmap.h"
#include "framework/CDC.h"
#include "framework/CScopedSelect.h"

namespace {

constexpr uint32_t kFill = 0xC87828; // 0x00RRGGBB

// A top-down 32-bit DIB section filled with kFill, selected into a memory DC.
class Canvas {
public:
    Canvas(int w, int h) : m_w(w), m_h(h) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap.Attach(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<uint32_t*>(bits);
        std::fill(m_bits, m_bits + static_cast<size_t>(w) * h, kFill);
        m_dc.CreateCompatibleDC(static_cast<HDC>(nullptr));
        m_hOld = ::SelectObject(m_dc, m_bitmap);
    }
    ~Canvas() { ::SelectObject(m_dc, m_hOld); }

    HDC Dc() const { return m_dc; }
    uint32_t At(int x, int y) const {
        ::GdiFlush();
        return m_bits[static_cast<size_t>(y) * m_w + x] & 0x00FFFFFF;
    }
    // The pixels of rc, rows top first.
    std::vector<uint32_t> Part(const RECT& rc) const {
        std::vector<uint32_t> part;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x) {
                part.push_back(At(x, y));
            }
        }
        return part;
    }
    int m_w, m_h;

private:
    CBitmap m_bitmap;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
    uint32_t* m_bits = nullptr;
};

struct FrameCase {
    const char* name;
    int w, h;
    RECT rc; // the window's rectangle in the DC
};

class PickFrame : public testing::TestWithParam<FrameCase> {};

// A 3-pixel pen centred on the outline covers one pixel outside it and two inside: inside the window, a band
// two pixels deep along each edge is black; outside, nothing changes.
TEST_P(PickFrame, BlackensTwoPixelsInsideTheWindowAndNothingOutside) {
    const FrameCase& c = GetParam();
    Canvas canvas(c.w, c.h);
    CPickFrame::Draw(canvas.Dc(), c.rc);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const POINT pt{x, y};
            const bool inside = ::PtInRect(&c.rc, pt) != FALSE;
            const int depth =
                std::min({x - c.rc.left, c.rc.right - 1 - x, y - c.rc.top, c.rc.bottom - 1 - y});
            const uint32_t expected = inside && depth < 2 ? 0u : kFill;
            ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
    }
    const std::vector<uint32_t> window = canvas.Part(c.rc);
    EXPECT_TRUE(CFrameRing::IsFramed(window.data(), c.rc.right - c.rc.left, c.rc.bottom - c.rc.top));
}

INSTANTIATE_TEST_SUITE_P(Cases, PickFrame,
                         testing::Values(FrameCase{"TopLevelWindow", 60, 40, {0, 0, 60, 40}},
                                         FrameCase{"ChildInItsParentsDC", 60, 40, {10, 8, 41, 30}},
                                         FrameCase{"ChildAtTheParentsCorner", 60, 40, {0, 0, 20, 12}},
                                         FrameCase{"ThinChild", 30, 30, {5, 5, 8, 25}}),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PickFrameDc, LeavesTheDcAsItWas) {
    Canvas canvas(20, 20);
    const HGDIOBJ pen = ::GetCurrentObject(canvas.Dc(), OBJ_PEN);
    const HGDIOBJ brush = ::GetCurrentObject(canvas.Dc(), OBJ_BRUSH);
    CPickFrame::Draw(canvas.Dc(), RECT{5, 5, 15, 15});
    EXPECT_EQ(::GetCurrentObject(canvas.Dc(), OBJ_PEN), pen);
    EXPECT_EQ(::GetCurrentObject(canvas.Dc(), OBJ_BRUSH), brush);
    // No clipping left behind: a pixel outside the frame's window can be drawn.
    ::SetPixel(canvas.Dc(), 1, 1, RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(1, 1), 0x0000FFu);
}

// A bitmap like the one a copy makes, of the canvas.
CBitmap CopyOf(const Canvas& canvas) {
    HDC hScreen = ::GetDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(hScreen, canvas.m_w, canvas.m_h);
    ::ReleaseDC(nullptr, hScreen);
    CDC dc;
    dc.CreateCompatibleDC(canvas.Dc());
    CScopedSelect select(dc, bitmap);
    dc.BitBlt(0, 0, canvas.m_w, canvas.m_h, canvas.Dc(), 0, 0, SRCCOPY);
    return bitmap;
}

CBitmap CopyLike(int w, int h, bool framed) {
    Canvas canvas(w, h);
    if (framed) {
        CPickFrame::Draw(canvas.Dc(), RECT{0, 0, w, h});
    }
    return CopyOf(canvas);
}

// The check looks at the copy's edges alone; each edge, and images too small for separate bands, count.
TEST(SettledCopy, SeesTheFrameOnACopy) {
    EXPECT_EQ(CSettledCopy::ShowsFrame(CopyLike(300, 200, true)), 1);
    EXPECT_EQ(CSettledCopy::ShowsFrame(CopyLike(300, 200, false)), 0);
    EXPECT_EQ(CSettledCopy::ShowsFrame(CopyLike(5, 4, true)), 1);
    EXPECT_EQ(CSettledCopy::ShowsFrame(CopyLike(5, 4, false)), 0);
    EXPECT_EQ(CSettledCopy::ShowsFrame(nullptr), -1);
    struct Band {
        RECT rc;
        int framed;
    };
    // What the repaint may not have reached yet, and a window's own one-pixel border.
    for (const Band& b : {Band{{0, 198, 300, 200}, 1}, Band{{298, 0, 300, 200}, 1}, Band{{0, 0, 2, 200}, 1},
                          Band{{0, 0, 300, 1}, 0}, Band{{299, 0, 300, 200}, 0}}) {
        Canvas canvas(300, 200);
        ::FillRect(canvas.Dc(), &b.rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        EXPECT_EQ(CSettledCopy::ShowsFrame(CopyOf(canvas)), b.framed) << b.rc.left << "," << b.rc.top;
    }
}

TEST(SettledCopy, ComparesCopiesPixelForPixel) {
    const CBitmap a = CopyLike(301, 203, false);
    const CBitmap b = CopyLike(301, 203, false);
    EXPECT_EQ(CSettledCopy::SameImage(a, b), 1);
    // One pixel differs, in the last row.
    CBitmap c = CopyLike(301, 203, false);
    {
        CDC dc;
        dc.CreateCompatibleDC(static_cast<HDC>(nullptr));
        CScopedSelect select(dc, c);
        dc.SetPixel(300, 202, RGB(1, 2, 3));
    }
    EXPECT_EQ(CSettledCopy::SameImage(a, c), 0);
    EXPECT_EQ(CSettledCopy::SameImage(a, CopyLike(301, 202, false)), 0);
    EXPECT_EQ(CSettledCopy::SameImage(a, nullptr), -1);
}

// Rows come out top first, band after band, as they are in the bitmap.
TEST(BitmapRows, ReadsEveryRowInBandsOfTheGivenSize) {
    constexpr int w = 37;
    constexpr int h = 23;
    Canvas canvas(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            ::SetPixel(canvas.Dc(), x, y, RGB(x * 5, y * 9, (x * y) & 0xFF));
        }
    }
    HDC hScreen = ::GetDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(hScreen, w, h);
    ::ReleaseDC(nullptr, hScreen);
    {
        CDC dc;
        dc.CreateCompatibleDC(canvas.Dc());
        CScopedSelect select(dc, bitmap);
        dc.BitBlt(0, 0, w, h, canvas.Dc(), 0, 0, SRCCOPY);
    }
    for (size_t bandBytes : {size_t{1}, size_t{w} * 4 * 5, size_t{1} << 20}) {
        CBitmapRows rows(bitmap, bandBytes);
        ASSERT_TRUE(rows.IsReady());
        EXPECT_EQ(rows.Width(), w);
        EXPECT_EQ(rows.Height(), h);
        const int bandRows = std::clamp(static_cast<int>(bandBytes / (w * 4)), 1, h);
        for (int y = 0; y < h;) {
            const int n = rows.ReadBand(y);
            ASSERT_EQ(n, std::min(bandRows, h - y)) << bandBytes << " " << y;
            for (int i = 0; i < n; ++i) {
                for (int x = 0; x < w; ++x) {
                    ASSERT_EQ(rows.Row(i)[x] & 0x00FFFFFF, canvas.At(x, y + i)) << x << "," << y + i;
                }
            }
            EXPECT_EQ(rows.Row(n), nullptr);
            y += n;
        }
        EXPECT_EQ(rows.ReadBand(h), 0);
        EXPECT_EQ(rows.ReadBand(-1), 0);
    }
    EXPECT_FALSE(CBitmapRows(nullptr).IsReady());
}

} // namespace
