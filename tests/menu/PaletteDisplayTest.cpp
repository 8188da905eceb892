// On a palette display (run at depth 8 by the test script) every item is drawn in the classic style even
// with both draw modes set to the flat one, while the items are still measured for the flat style. On
// other displays the same calls draw the flat style. Colours are compared as the canvas stores them.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "TestCanvas.h"
#include "framework/CBrush.h"
#include "menu/OsVersionClassifier.h"
#include "menu/VeltMenu.h"

namespace {

const UINT kCommand = 40010;

// What a brush fill of c leaves at (x, y) of a canvas like the drawing's (on a palette display brushes of
// other colours are dithered, so the answer depends on the position).
COLORREF Stored(int x, int y, COLORREF c) {
    TestCanvas canvas(x + 1, y + 1, RGB(255, 255, 255));
    CBrush brush(c);
    const RECT all{0, 0, x + 1, y + 1};
    canvas.DC()->FillRect(&all, brush);
    return canvas.Pixel(x, y);
}

TEST(PaletteDisplay, ClassicDrawingWhileMeasuredForTheFlatStyle) {
    // Highlight RGB(10,36,106) lightened by 0.85 is RGB(218,222,232).
    const TestSysColors colors({COLOR_HIGHLIGHT, COLOR_BTNHIGHLIGHT}, {RGB(10, 36, 106), RGB(255, 255, 255)});
    VeltMenu::s_osVersion = OsVersionClassifier::OsWin2000;
    VeltMenu::s_drawModeThemed = VeltMenu::DrawModeXp;
    VeltMenu::s_drawModeUnthemed = VeltMenu::DrawModeXp;

    CImageList source;
    ASSERT_TRUE(source.Create(16, 15, ILC_COLORDDB | ILC_MASK, 1, 1));
    CBitmap bitmap;
    TestCanvas::MakeBitmap(&bitmap, 16, 15, std::vector<COLORREF>(16 * 15, RGB(0, 0, 0)));
    ASSERT_GE(source.Add(bitmap, ::GetSysColor(COLOR_BTNFACE)), 0);
    VeltMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendItem(L"Item", 0, kCommand));
    menu.SetItemImage(kCommand, &source, 0);
    VeltMenuData& record = *menu.m_items[0];
    ASSERT_GE(record.m_imageIndex, 0);

    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    mis.itemData = reinterpret_cast<ULONG_PTR>(&record);
    menu.MeasureItem(&mis);
    EXPECT_EQ(mis.itemHeight, 22u);
    VeltMenuData separator;
    separator.m_flags = MF_SEPARATOR | MF_OWNERDRAW;
    mis.itemData = reinterpret_cast<ULONG_PTR>(&separator);
    menu.MeasureItem(&mis);
    EXPECT_EQ(mis.itemHeight, 3u);

    // A selected item with a picture, 22 pixels high as measured.
    const COLORREF canvasColour = RGB(255, 0, 255);
    TestCanvas canvas(120, 30, canvasColour);
    const bool palette = (canvas.DC()->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
    const int L = 4;
    const int T = 3;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = kCommand;
    dis.itemState = ODS_SELECTED;
    dis.hwndItem = reinterpret_cast<HWND>(menu.m_hMenu);
    dis.hDC = canvas.DC()->GetSafeHdc();
    dis.rcItem = RECT{L, T, 110, T + 22};
    dis.itemData = reinterpret_cast<ULONG_PTR>(&record);
    const COLORREF untouched = canvas.Pixel(L + 20, T + 2);
    menu.DrawItem(&dis);

    if (palette) {
        // Classic: the selection bar starts at L + 21 and the column left of it keeps its pixels; with
        // the item 22 high the picture box starts one row down, so its top row is untouched too.
        EXPECT_EQ(canvas.Pixel(L + 20, T + 2), untouched);
        EXPECT_EQ(canvas.Pixel(L + 21, T + 2), Stored(L + 21, T + 2, ::GetSysColor(COLOR_HIGHLIGHT)));
        EXPECT_EQ(canvas.Pixel(L + 5, T), untouched);
        EXPECT_EQ(canvas.Pixel(L + 5, T + 1), Stored(L + 5, T + 1, ::GetSysColor(COLOR_BTNHIGHLIGHT)));
    } else {
        // Flat: the whole item in the selection colour, framed in the highlight colour.
        const COLORREF selection = Stored(L + 20, T + 2, RGB(218, 222, 232));
        EXPECT_EQ(canvas.Pixel(L + 20, T + 2), selection);
        EXPECT_EQ(canvas.Pixel(L + 5, T), Stored(L + 5, T, ::GetSysColor(COLOR_HIGHLIGHT)));
        EXPECT_EQ(canvas.Pixel(L + 60, T + 1), selection);
    }
    std::printf("palette display: %s\n", palette ? "yes" : "no");
}

} // namespace
