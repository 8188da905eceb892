// The pick frame's window, made in this process: where it lies and what of it shows, that it follows the
// window and never activates; that the frame check sees its band on a copy; and the copy's reading and
// comparing of pixels band by band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "capture/CBitmapRows.h"
#include "capture/CFrameRing.h"
#include "capture/CPickFrameWnd.h"
#include "capture/CSettledCopy.h"
#include "E2e.h"
#include "framework/CBitmap.h"
#include "framework/CDC.h"
#include "framework/CGdiObject.h"
#include "framework/CScopedSelect.h"

namespace {

constexpr uint32_t kFill = 0xC87828; // 0x00RRGGBB

// A top-down 32-bit DIB section filled with kFill, selected into a memory DC.
class Canvas {
public:
    Canvas(int w, int h) : m_w(w), m_h(h), m_dib(w, h), m_bits(m_dib.Bits()) {
        std::fill(m_bits, m_bits + static_cast<size_t>(w) * h, kFill);
        m_dc.CreateCompatibleDC(static_cast<HDC>(nullptr));
        m_hOld = ::SelectObject(m_dc, m_dib.Handle());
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
    testsupport::TopDownDib m_dib;
    uint32_t* m_bits;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
};

// How deep (x, y) lies inside rc: 0 on its outer row or column, negative outside.
int Depth(const RECT& rc, int x, int y) {
    return std::min({x - rc.left, rc.right - 1 - x, y - rc.top, rc.bottom - 1 - y});
}

// Pumps this thread's messages for a moment, as the dialog's loop would.
void Pump() {
    MSG msg;
    for (int i = 0; i < 10; ++i) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
}

struct FrameCase {
    const char* name;
    RECT rc; // the picture rectangle, screen coordinates
};

class PickFrameWindow : public testing::TestWithParam<FrameCase> {};

// The frame's window lies on the rectangle; its region is the band three pixels deep inside the rectangle's
// edges, and nothing of the interior: a window too narrow or too low for an interior is band all over.
TEST_P(PickFrameWindow, CoversTheBandThreePixelsDeepAndNothingInside) {
    const RECT& rc = GetParam().rc;
    CPickFrameWnd frame;
    frame.ShowOver(rc);
    ASSERT_NE(frame.m_hWnd, nullptr);
    EXPECT_TRUE(frame.IsWindowVisible());
    const RECT rcFrame = e2e::WindowRect(frame);
    EXPECT_TRUE(::EqualRect(&rcFrame, &rc));
    CGdiObject<HRGN> region(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(::GetWindowRgn(frame, region), ERROR);
    for (int y = rc.top - 2; y < rc.bottom + 2; ++y) {
        for (int x = rc.left - 2; x < rc.right + 2; ++x) {
            const int depth = Depth(rc, x, y);
            const bool band = depth >= 0 && depth < 3;
            ASSERT_EQ(::PtInRegion(region, x - rc.left, y - rc.top) != FALSE, band) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PickFrameWindow,
                         testing::Values(FrameCase{"Window", {200, 150, 500, 380}},
                                         FrameCase{"OnePixelInside", {40, 40, 47, 47}},
                                         FrameCase{"NarrowerThanTwoBands", {40, 40, 46, 120}},
                                         FrameCase{"LowerThanTwoBands", {40, 40, 120, 45}},
                                         FrameCase{"OnePixel", {40, 40, 41, 41}},
                                         FrameCase{"PartlyOffTheScreen", {-30, -20, 100, 90}}),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             return std::string(info.param.name);
                         });

// It follows the window from place to place and size to size, always topmost and never active, and hides
// when asked to or when there is nothing to frame.
TEST(PickFrameWindowLife, FollowsHidesAndNeverActivates) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "PickFrameTestActive";
    ::RegisterClassA(&wc);
    HWND hActive = ::CreateWindowExA(0, wc.lpszClassName, "active", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600,
                                     400, 200, 150, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hActive, nullptr);
    ::SetForegroundWindow(hActive);
    Pump();
    const HWND hForeground = ::GetForegroundWindow();

    CPickFrameWnd frame;
    for (const RECT& rc : {RECT{100, 100, 300, 200}, RECT{120, 90, 420, 260}, RECT{10, 10, 30, 30}}) {
        frame.ShowOver(rc);
        Pump();
        const RECT rcFrame = e2e::WindowRect(frame);
        EXPECT_TRUE(::EqualRect(&rcFrame, &rc)) << rc.left;
        EXPECT_TRUE(frame.IsWindowVisible());
        EXPECT_NE(frame.GetExStyle() & WS_EX_TOPMOST, 0u);
        CGdiObject<HRGN> region(::CreateRectRgn(0, 0, 0, 0));
        ASSERT_NE(::GetWindowRgn(frame, region), ERROR);
        EXPECT_TRUE(::PtInRegion(region, rc.right - rc.left - 1, rc.bottom - rc.top - 1)) << "the far corner";
        EXPECT_FALSE(::PtInRegion(region, 3, 3)) << "the interior";
        EXPECT_EQ(::GetForegroundWindow(), hForeground);
        EXPECT_NE(::GetActiveWindow(), frame.m_hWnd);
        EXPECT_NE(::GetFocus(), frame.m_hWnd);
    }
    frame.Hide();
    EXPECT_FALSE(frame.IsWindowVisible());
    frame.ShowOver(RECT{100, 100, 300, 200});
    EXPECT_TRUE(frame.IsWindowVisible());
    frame.ShowOver(RECT{0, 0, 0, 0});
    EXPECT_FALSE(frame.IsWindowVisible()) << "nothing to frame";
    EXPECT_EQ(::GetForegroundWindow(), hForeground);
    ::DestroyWindow(hActive);
}

// The band as the frame's window lays it over a window, drawn here independently into the canvas.
void DrawBand(const Canvas& canvas, const RECT& rc) {
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            if (Depth(rc, x, y) < 3) {
                ::SetPixel(canvas.Dc(), x, y, RGB(0, 0, 0));
            }
        }
    }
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
        DrawBand(canvas, RECT{0, 0, w, h});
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
    // What the repaint may not have reached yet, and a window's own one- or two-pixel border.
    for (const Band& b : {Band{{0, 0, 300, 3}, 1}, Band{{0, 197, 300, 200}, 1}, Band{{297, 0, 300, 200}, 1},
                          Band{{0, 0, 3, 200}, 1}, Band{{0, 0, 300, 1}, 0}, Band{{299, 0, 300, 200}, 0},
                          Band{{0, 0, 300, 2}, 0}}) {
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
