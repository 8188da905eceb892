#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "MenuTestIds.h"
#include "TestCanvas.h"
#include "TestSupport.h"
#include "framework/CImageList.h"
#include "menu/OsVersionClassifier.h"
#include "menu/VeltMenu.h"

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kSilver = RGB(192, 192, 192);
const COLORREF kNearSilver = RGB(191, 192, 192);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kOdd = RGB(10, 20, 33);

// The system colours of these tests; the shadow's channels differ so that a mixed-up channel shows.
const COLORREF kFace = RGB(212, 208, 200);
const COLORREF kShadow = RGB(100, 120, 140);
const COLORREF kHighlight = RGB(255, 255, 255);
const COLORREF kMenu = RGB(236, 233, 216);
const COLORREF kMenuText = RGB(16, 32, 64);
const COLORREF kButtonText = RGB(30, 20, 10);

// Their blends and those of the test pixels, channel by channel: lighten c + f x (255 - c), truncated.
const COLORREF kBlackFaded = RGB(76, 76, 76);         // 0 + 0.3 x 255 = 76.5
const COLORREF kBlueFaded = RGB(76, 76, 255);         // black channels as above, 255 stays
const COLORREF kSilverFaded = RGB(210, 210, 210);     // 192 + 0.3 x 63 = 210.9
const COLORREF kNearSilverFaded = RGB(210, 210, 210); // 191 + 0.3 x 64 = 210.2, then as silver
const COLORREF kOddFaded = RGB(83, 90, 99);           // 10 + 73.5, 20 + 70.5, 33 + 66.6
const COLORREF kFaceFaded = RGB(224, 222, 216);       // 212 + 12.9, 208 + 14.1, 200 + 16.5
// Shaded: the shadow lightened by m / 255, m the channels' mean in integer division.
const COLORREF kBlueShaded = RGB(151, 165, 178);       // m = 85: 100 + 155 / 3, 120 + 135 / 3, 140 + 115 / 3
const COLORREF kSilverShaded = RGB(216, 221, 226);     // m = 192: 100 + 116.7, 120 + 101.6, 140 + 86.6
const COLORREF kNearSilverShaded = RGB(216, 221, 226); // m = 191: 100 + 116.1, 120 + 101.1, 140 + 86.1
const COLORREF kOddShaded = RGB(112, 131, 149);        // m = 21: 100 + 12.8, 120 + 11.1, 140 + 9.5
const COLORREF kLightShadow = RGB(175, 186, 196); // shadow by 0.49: 100 + 75.95, 120 + 66.15, 140 + 56.35
const COLORREF kLightFace = RGB(237, 236, 233);   // face by 0.6: 212 + 25.8, 208 + 28.2, 200 + 33
const COLORREF kLightMenu = RGB(247, 246, 239);   // menu by 0.6: 236 + 11.4, 233 + 13.2, 216 + 23.4

// Sets the known system colours for the suite, and the version code for one test, putting both back
// afterwards.
class MenuEffects : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_colors = std::make_unique<TestSysColors>(
            std::vector<int>{COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_MENU, COLOR_MENUTEXT,
                             COLOR_BTNTEXT},
            std::vector<COLORREF>{kFace, kShadow, kHighlight, kMenu, kMenuText, kButtonText});
    }
    static void TearDownTestSuite() { s_colors.reset(); }
    void SetUp() override { m_savedVersion = VeltMenu::s_osVersion; }
    void TearDown() override { VeltMenu::s_osVersion = m_savedVersion; }

    // The test prefix records no theme, so XP counts as themed; the XP expectations rely on it.
    static bool XpIsThemed() {
        VeltMenu::s_osVersion = OsVersionClassifier::OsWinXp;
        return VeltMenu::IsXpThemed() != FALSE;
    }

private:
    static std::unique_ptr<TestSysColors> s_colors;
    int m_savedVersion = 0;
};

std::unique_ptr<TestSysColors> MenuEffects::s_colors;

// One pixel effect applied to a row of pixels, against the worked result of each pixel.
struct EffectCase {
    const char* what;
    std::function<void(CBitmap*)> apply;
    std::vector<COLORREF> expected;
};

TEST_F(MenuEffects, PixelEffectsFollowTheRuleTable) {
    VeltMenu::s_osVersion = OsVersionClassifier::OsNtOther;
    const std::vector<COLORREF> row = {kFace, kBlack, kWhite, kBlue, kSilver, kNearSilver, kOdd, kFace};
    const EffectCase cases[] = {
        {"LightenBitmap",
         VeltMenu::LightenBitmap,
         {kFace, kBlackFaded, kWhite, kBlueFaded, kSilverFaded, kNearSilverFaded, kOddFaded, kFace}},
        {"MapSilverToFace",
         VeltMenu::MapSilverToFace,
         {kFace, kBlack, kWhite, kBlue, kFace, kNearSilver, kOdd, kFace}},
        {"MakeShadedBitmap, no new background",
         [](CBitmap* p) { VeltMenu::MakeShadedBitmap(p, 0); },
         {kFace, kShadow, kWhite, kBlueShaded, kSilverShaded, kNearSilverShaded, kOddShaded, kFace}},
        {"MakeShadedBitmap, new background",
         [](CBitmap* p) { VeltMenu::MakeShadedBitmap(p, kMagenta); },
         {kMagenta, kShadow, kWhite, kBlueShaded, kSilverShaded, kNearSilverShaded, kOddShaded, kMagenta}},
        {"MakeShadowBitmap, unthemed",
         VeltMenu::MakeShadowBitmap,
         {kFace, kLightShadow, kLightShadow, kLightShadow, kLightShadow, kLightShadow, kLightShadow, kFace}},
    };
    for (const EffectCase& c : cases) {
        // Two rows, so that the key pixel (1, 1) exists.
        std::vector<COLORREF> pixels = row;
        pixels.insert(pixels.end(), row.begin(), row.end());
        CBitmap bitmap;
        TestCanvas::MakeBitmap(&bitmap, static_cast<int>(row.size()), 2, pixels);
        c.apply(&bitmap);
        const std::vector<COLORREF> result = TestCanvas::ReadBitmap(&bitmap);
        for (size_t i = 0; i < pixels.size(); ++i) {
            EXPECT_EQ(result[i], c.expected[i % row.size()]) << c.what << ", pixel " << i;
        }
    }
}

TEST_F(MenuEffects, ShadedRampEnds) {
    std::vector<COLORREF> pixels = {kBlack, kWhite, kBlue, kFace};
    CBitmap bitmap;
    TestCanvas::MakeBitmap(&bitmap, 2, 2, pixels);
    VeltMenu::MakeShadedBitmap(&bitmap, 0);
    const std::vector<COLORREF> result = TestCanvas::ReadBitmap(&bitmap);
    EXPECT_EQ(result[0], kShadow);
    EXPECT_EQ(result[1], kWhite);
    EXPECT_EQ(result[2], kBlueShaded);
    EXPECT_EQ(result[3], kFace);
}

TEST_F(MenuEffects, ShadowIsTheSystemShadowWhenXpThemed) {
    ASSERT_TRUE(XpIsThemed());
    CBitmap bitmap;
    TestCanvas::MakeBitmap(&bitmap, 2, 2, {kBlack, kFace, kWhite, kBlue});
    VeltMenu::MakeShadowBitmap(&bitmap);
    EXPECT_EQ(TestCanvas::ReadBitmap(&bitmap), (std::vector<COLORREF>{kShadow, kFace, kShadow, kShadow}));
}

TEST_F(MenuEffects, AllFaceImageIsLeftAloneOrBecomesTheNewBackground) {
    const std::vector<COLORREF> allFace(12, kFace);
    const std::function<void(CBitmap*)> unchanged[] = {VeltMenu::LightenBitmap, VeltMenu::MakeShadowBitmap,
                                                       [](CBitmap* p) { VeltMenu::MakeShadedBitmap(p, 0); }};
    for (const auto& apply : unchanged) {
        CBitmap bitmap;
        TestCanvas::MakeBitmap(&bitmap, 4, 3, allFace);
        apply(&bitmap);
        EXPECT_EQ(TestCanvas::ReadBitmap(&bitmap), allFace);
    }
    CBitmap bitmap;
    TestCanvas::MakeBitmap(&bitmap, 4, 3, allFace);
    VeltMenu::MakeShadedBitmap(&bitmap, RGB(1, 2, 3));
    EXPECT_EQ(TestCanvas::ReadBitmap(&bitmap), std::vector<COLORREF>(12, RGB(1, 2, 3)));
}

TEST_F(MenuEffects, BitmapsUnderTwoPixelsHaveNoKey) {
    CBitmap narrow;
    TestCanvas::MakeBitmap(&narrow, 1, 3, std::vector<COLORREF>(3, kFace));
    VeltMenu::LightenBitmap(&narrow);
    EXPECT_EQ(TestCanvas::ReadBitmap(&narrow), std::vector<COLORREF>(3, kFaceFaded));

    CBitmap flat;
    TestCanvas::MakeBitmap(&flat, 3, 1, std::vector<COLORREF>(3, kSilver));
    VeltMenu::MapSilverToFace(&flat);
    EXPECT_EQ(TestCanvas::ReadBitmap(&flat), std::vector<COLORREF>(3, kSilver));
}

// In a 16-bit image the face colour is stored rounded; only the stored value is background.
TEST_F(MenuEffects, KeyIsTheFaceColourAsTheImageStoresIt) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 4;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    void* bits = nullptr;
    CBitmap bitmap;
    bitmap.Attach(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_NE(bitmap.GetSafeHandle(), nullptr);
    {
        CDC dc;
        dc.CreateCompatibleDC(static_cast<HDC>(nullptr));
        const HGDIOBJ hOld = dc.SelectObject(bitmap);
        dc.FillSolidRect(0, 0, 4, 4, kFace);
        dc.FillSolidRect(0, 0, 2, 4, kBlue);
        dc.SelectObject(hOld);
    }
    const std::vector<COLORREF> before = TestCanvas::ReadBitmap(&bitmap);
    VeltMenu::s_osVersion = OsVersionClassifier::OsNtOther;
    VeltMenu::MakeShadowBitmap(&bitmap);
    const std::vector<COLORREF> after = TestCanvas::ReadBitmap(&bitmap);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const size_t i = static_cast<size_t>(y * 4 + x);
            if (x < 2) {
                EXPECT_NE(after[i], before[i]) << x << "," << y;
            } else {
                EXPECT_EQ(after[i], before[i]) << x << "," << y;
            }
        }
    }
}

// The embossed look computed from its definition: dark pixels (neither face nor highlight) in the
// shadow colour, the pixel diagonally below-right of one in the highlight colour, crBack elsewhere, and
// the one-pixel strip right of and below the box.
COLORREF EmbossedPixel(const std::vector<COLORREF>& image, int cx, int cy, int i, int j, COLORREF crBack) {
    const auto dark = [&](int a, int b) {
        if (a < 0 || b < 0 || a >= cx || b >= cy) {
            return false;
        }
        const COLORREF c = image[static_cast<size_t>(b * cx + a)];
        return c != kFace && c != kHighlight;
    };
    if (i < cx && j < cy) {
        return dark(i, j) ? kShadow : (dark(i - 1, j - 1) ? kHighlight : crBack);
    }
    const bool inStrip = (i == cx && j >= 1 && j <= cy) || (j == cy && i >= 1 && i <= cx);
    if (!inStrip) {
        return kMagenta;
    }
    return dark(i - 1, j - 1) ? kHighlight : crBack;
}

TEST_F(MenuEffects, DrawEmbossedPixelForPixel) {
    const COLORREF f = kFace;
    const COLORREF h = kHighlight;
    const std::vector<std::vector<COLORREF>> images = {
        {f, kBlack, f,
         f, f, //
         f, f,      RGB(100, 0, 0),
         f, h, //
         h, f,      f,
         f, kBlack, //
         f, f,      f,
         f, kBlue},
        std::vector<COLORREF>(20, f),
        {f, h, f, h, f, h, f, h, f, h, f, h, f, h, f, h, f, h, f, h},
    };
    const int cx = 5;
    const int cy = 4;
    const int x = 2;
    const int y = 3;
    const COLORREF crBack = RGB(10, 200, 30);
    for (size_t n = 0; n < images.size(); ++n) {
        TestCanvas canvas(12, 10, kMagenta);
        CBitmap bitmap;
        TestCanvas::MakeBitmap(&bitmap, cx, cy, images[n]);
        VeltMenu::DrawEmbossed(canvas.DC(), x, y, cx, cy, &bitmap, 0, 0, crBack);
        for (int py = 0; py < canvas.Height(); ++py) {
            for (int px = 0; px < canvas.Width(); ++px) {
                const int i = px - x;
                const int j = py - y;
                const COLORREF expected =
                    (i < 0 || j < 0) ? kMagenta : EmbossedPixel(images[n], cx, cy, i, j, crBack);
                EXPECT_EQ(canvas.Pixel(px, py), expected) << "image " << n << " at " << px << "," << py;
            }
        }
    }
}

TEST_F(MenuEffects, DrawShadedCopiesTheShadedImageOpaquely) {
    TestCanvas canvas(6, 6, kMagenta);
    CBitmap bitmap;
    TestCanvas::MakeBitmap(&bitmap, 3, 2, {kFace, kBlack, kWhite, kFace, kFace, kFace});
    VeltMenu::DrawShaded(canvas.DC(), 1, 2, 2, 2, &bitmap, RGB(7, 8, 9));
    EXPECT_EQ(canvas.Pixel(1, 2), RGB(7, 8, 9));
    EXPECT_EQ(canvas.Pixel(2, 2), kShadow);
    EXPECT_EQ(canvas.Pixel(3, 2), kMagenta); // only cx x cy is copied
    EXPECT_EQ(canvas.Pixel(1, 3), RGB(7, 8, 9));
    EXPECT_EQ(canvas.Pixel(1, 4), kMagenta);
}

std::set<std::pair<int, int>> PaintedPixels(TestCanvas& canvas, COLORREF crBack) {
    std::set<std::pair<int, int>> painted;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.Pixel(x, y) != crBack) {
                painted.insert({x, y});
            }
        }
    }
    return painted;
}

TEST_F(MenuEffects, CheckTickPixelForPixel) {
    for (bool bShort : {false, true}) {
        TestCanvas canvas(12, 12, kWhite);
        VeltMenu::DrawCheckTick(canvas.DC(), 2, 3, kBlue, bShort);
        EXPECT_EQ(PaintedPixels(canvas, kWhite), TestCanvas::TickPixels(2, 3, bShort)) << bShort;
        for (const auto& [px, py] : TestCanvas::TickPixels(2, 3, bShort)) {
            EXPECT_EQ(canvas.Pixel(px, py), kBlue);
        }
    }
}

// A filled round dot inside the 6 x 6 square: symmetric, solid centre, corners left out.
void ExpectRadioDot(TestCanvas& canvas, COLORREF crBack, int x, int y, COLORREF cr) {
    const std::set<std::pair<int, int>> painted = PaintedPixels(canvas, crBack);
    ASSERT_FALSE(painted.empty());
    for (const auto& [px, py] : painted) {
        EXPECT_TRUE(px >= x && px < x + 6 && py >= y && py < y + 6) << px << "," << py;
        EXPECT_EQ(canvas.Pixel(px, py), cr);
        EXPECT_TRUE(painted.count({2 * x + 5 - px, py}) && painted.count({px, 2 * y + 5 - py}))
            << px << "," << py;
    }
    for (int dx = 2; dx <= 3; ++dx) {
        for (int dy = 2; dy <= 3; ++dy) {
            EXPECT_TRUE(painted.count({x + dx, y + dy}));
        }
    }
    EXPECT_FALSE(painted.count({x, y}));
    EXPECT_FALSE(painted.count({x + 5, y + 5}));
}

TEST_F(MenuEffects, RadioDotIsARoundDotInItsSquare) {
    TestCanvas canvas(12, 12, kWhite);
    VeltMenu::DrawRadioDot(canvas.DC(), 3, 2, kBlue);
    ExpectRadioDot(canvas, kWhite, 3, 2, kBlue);
}

struct ClassicBoxCase {
    int osVersion;
    BOOL bSelected;
    bool sunken;
    COLORREF crBox; // the menu colour, or the face colour when themed, lightened by 0.6 when not selected
};

TEST_F(MenuEffects, ClassicCheckBoxPixelForPixel) {
    ASSERT_TRUE(XpIsThemed());
    const ClassicBoxCase cases[] = {
        {OsVersionClassifier::OsNtOther, FALSE, false, kLightMenu},
        {OsVersionClassifier::OsNtOther, TRUE, false, kMenu},
        {OsVersionClassifier::OsWin32s, TRUE, false, kMenu},
        {OsVersionClassifier::OsWin2000, FALSE, true, kLightMenu},
        {OsVersionClassifier::OsWinXp, TRUE, true, kFace},
        {OsVersionClassifier::OsWinXp, FALSE, true, kLightFace},
    };
    const CRect rc(2, 1, 18, 16);
    for (const ClassicBoxCase& c : cases) {
        VeltMenu::s_osVersion = c.osVersion;
        TestCanvas canvas(20, 18, kMagenta);
        EXPECT_TRUE(VeltMenu::DrawClassicCheckBox(canvas.DC(), &rc, c.bSelected, nullptr));
        const std::set<std::pair<int, int>> tick = TestCanvas::TickPixels(rc.left + 4, rc.top + 4, false);
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                COLORREF expected = c.crBox;
                if (!rc.PtInRect(CPoint(x, y))) {
                    expected = kMagenta;
                } else if (tick.count({x, y})) {
                    expected = kMenuText;
                } else if (c.sunken && (x == rc.left || y == rc.top) && x != rc.right - 1 &&
                           y != rc.bottom - 1) {
                    expected = kShadow;
                } else if (c.sunken && (x == rc.right - 1 || y == rc.bottom - 1)) {
                    expected = kHighlight;
                }
                EXPECT_EQ(canvas.Pixel(x, y), expected)
                    << "version " << c.osVersion << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(MenuEffects, ClassicCheckBoxWithItsOwnBitmapDrawsADot) {
    VeltMenu::s_osVersion = OsVersionClassifier::OsNtOther;
    CBitmap checked;
    TestCanvas::MakeBitmap(&checked, 2, 2, std::vector<COLORREF>(4, kBlack));
    const CRect rc(0, 0, 16, 15);
    TestCanvas canvas(16, 15, kMagenta);
    VeltMenu::DrawClassicCheckBox(canvas.DC(), &rc, FALSE, checked);
    ExpectRadioDot(canvas, kLightMenu, 5, 4, kMenuText);
}

TEST_F(MenuEffects, XpCheckBoxPixelForPixel) {
    const COLORREF crHighlight = RGB(10, 36, 106);
    const struct {
        CRect rc;
        BOOL bSelected;
        int glyphX;
        int glyphY;
        COLORREF crFill; // the highlight lightened by 0.55 when selected, by 0.85 otherwise
    } cases[] = {
        // The image box of an XP item: glyph 7 pixels in.
        {CRect(1, 1, 21, 21), TRUE, 8, 8, RGB(144, 156, 187)},  // 10 + 134.75, 36 + 120.45, 106 + 81.95
        {CRect(1, 1, 21, 21), FALSE, 8, 8, RGB(218, 222, 232)}, // 10 + 208.25, 36 + 186.15, 106 + 126.65
        // Under 6 pixels wide: the glyph starts at the left edge.
        {CRect(3, 2, 7, 14), FALSE, 3, 5, RGB(218, 222, 232)},
    };
    for (const auto& c : cases) {
        TestCanvas canvas(24, 24, kMagenta);
        EXPECT_TRUE(VeltMenu::DrawXpCheckBox(canvas.DC(), &c.rc, nullptr, crHighlight, c.bSelected));
        const std::set<std::pair<int, int>> tick = TestCanvas::TickPixels(c.glyphX, c.glyphY, true);
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                COLORREF expected = kMagenta;
                if (tick.count({x, y})) {
                    expected = kMenuText;
                } else if (c.rc.PtInRect(CPoint(x, y))) {
                    const bool frame =
                        x == c.rc.left || y == c.rc.top || x == c.rc.right - 1 || y == c.rc.bottom - 1;
                    expected = frame ? crHighlight : c.crFill;
                }
                EXPECT_EQ(canvas.Pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST_F(MenuEffects, ImageToBitmapPutsTheImageOnTheButtonFace) {
    CImageList list;
    ASSERT_TRUE(list.Create(VeltMenu::s_iconWidth, VeltMenu::s_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1));
    std::vector<COLORREF> pixels(16 * 15, kMagenta);
    pixels[0] = kBlue;
    pixels[17] = kOdd;
    CBitmap source;
    TestCanvas::MakeBitmap(&source, 16, 15, pixels);
    ASSERT_EQ(list.Add(source, kMagenta), 0);

    TestCanvas reference(4, 4, kWhite);
    CBitmap image;
    EXPECT_TRUE(VeltMenu::ImageToBitmap(reference.DC(), &list, 0, &image));
    std::vector<COLORREF> expected(16 * 15, kFace);
    expected[0] = kBlue;
    expected[17] = kOdd;
    EXPECT_EQ(TestCanvas::ReadBitmap(&image), expected);
}

COLORREF DrawnImagePixel(CImageList& list, int nImage, int x, int y) {
    TestCanvas canvas(16, 15, kMagenta);
    list.Draw(canvas.DC(), nImage, CPoint(0, 0), ILD_NORMAL);
    return canvas.Pixel(x, y);
}

TEST_F(MenuEffects, ResourceImagesInSystemColours) {
    HBITMAP hMapped = VeltMenu::LoadImageResource(IDB_TEST_SIXTEEN);
    ASSERT_NE(hMapped, nullptr);
    CBitmap mapped;
    mapped.Attach(hMapped);
    const std::vector<COLORREF> pixels = TestCanvas::ReadBitmap(&mapped);
    ASSERT_EQ(pixels.size(), 80u * 15);
    const COLORREF expected[] = {kButtonText, kShadow, kFace, kHighlight, RGB(255, 0, 0)};
    for (int cell = 0; cell < 5; ++cell) {
        EXPECT_EQ(pixels[static_cast<size_t>(cell * 16 + 3)], expected[cell]) << cell;
    }
    EXPECT_EQ(VeltMenu::LoadImageResource(IDB_TEST_TRUECOLOUR), nullptr);
    EXPECT_EQ(VeltMenu::LoadImageResource(IDB_TEST_MISSING), nullptr);

    CImageList list;
    ASSERT_TRUE(list.Create(16, 15, ILC_COLORDDB | ILC_MASK, 1, 1));
    EXPECT_TRUE(VeltMenu::AddResourceImage(&list, IDB_TEST_SIXTEEN));
    EXPECT_EQ(list.GetImageCount(), 5);
    EXPECT_EQ(VeltMenu::s_trueColorImages, 0);
    EXPECT_EQ(DrawnImagePixel(list, 0, 3, 3), kButtonText);
    EXPECT_EQ(DrawnImagePixel(list, 1, 3, 3), kShadow);
    EXPECT_EQ(DrawnImagePixel(list, 2, 3, 3), kMagenta); // button face: transparent
    EXPECT_EQ(DrawnImagePixel(list, 4, 3, 3), RGB(255, 0, 0));

    // A bitmap without a 16-colour table is loaded as it is, its silver taken as the face colour.
    EXPECT_TRUE(VeltMenu::AddResourceImage(&list, IDB_TEST_TRUECOLOUR));
    EXPECT_EQ(VeltMenu::s_trueColorImages, 1);
    EXPECT_EQ(list.GetImageCount(), 7);
    EXPECT_EQ(DrawnImagePixel(list, 5, 3, 3), kMagenta);
    EXPECT_EQ(DrawnImagePixel(list, 6, 3, 3), kNearSilver);

    EXPECT_FALSE(VeltMenu::AddResourceImage(&list, IDB_TEST_MISSING));
    EXPECT_EQ(list.GetImageCount(), 7);
}

TEST_F(MenuEffects, EveryRoutineReleasesItsGdiObjects) {
    CImageList list;
    list.Create(16, 15, ILC_COLORDDB | ILC_MASK, 1, 1);
    CBitmap checked;
    TestCanvas::MakeBitmap(&checked, 2, 2, std::vector<COLORREF>(4, kBlack));
    TestCanvas canvas(40, 40, kWhite);
    const CRect rc(1, 1, 21, 21);
    VeltMenu::AddResourceImage(&list, IDB_TEST_SIXTEEN);
    const int before = testsupport::CountGdiObjects();
    {
        CBitmap mapped;
        mapped.Attach(VeltMenu::LoadImageResource(IDB_TEST_SIXTEEN));
        CBitmap image;
        VeltMenu::ImageToBitmap(canvas.DC(), &list, 0, &image);
        VeltMenu::LightenBitmap(&image);
        VeltMenu::MapSilverToFace(&image);
        VeltMenu::MakeShadedBitmap(&image, kWhite);
        VeltMenu::MakeShadowBitmap(&image);
        VeltMenu::DrawEmbossed(canvas.DC(), 0, 0, 16, 15, &image, 0, 0, kWhite);
        VeltMenu::DrawShaded(canvas.DC(), 0, 0, 16, 15, &image, kWhite);
        VeltMenu::DrawClassicCheckBox(canvas.DC(), &rc, TRUE, checked);
        VeltMenu::DrawClassicCheckBox(canvas.DC(), &rc, FALSE, nullptr);
        VeltMenu::DrawXpCheckBox(canvas.DC(), &rc, checked, kBlue, TRUE);
        VeltMenu::DrawXpCheckBox(canvas.DC(), &rc, nullptr, kBlue, FALSE);
    }
    EXPECT_EQ(testsupport::CountGdiObjects(), before);
}

} // namespace
