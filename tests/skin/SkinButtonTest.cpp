#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "SkinPixels.h"
#include "TestSupport.h"
#include "controls/CSkinButton.h"
#include "framework/Afx.h"
#include "resource.h"

namespace {

// Test strips (make_test_strips.py) beside the system's skin IDB_BUTTON_SKIN.
constexpr UINT kProbeStrip = 901;
constexpr UINT kKeyStrip = 902;
constexpr UINT kMissingStrip = 999;
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kUnpainted = RGB(1, 2, 3);
constexpr UINT kDrawFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
const char* const kCaption = "抓图(&S)";

// Flat image colours of the key strip, and what lies below: the button-face fill.
constexpr COLORREF kNormal = RGB(160, 0, 0);
constexpr COLORREF kPressed = RGB(0, 160, 0);
constexpr COLORREF kDisabled = RGB(0, 0, 160);
constexpr COLORREF kFocus = RGB(200, 200, 0);
constexpr COLORREF kFace = CLR_INVALID; // stands for GetSysColor(COLOR_BTNFACE) in the tables

COLORREF Resolve(COLORREF cr) {
    return cr == kFace ? ::GetSysColor(COLOR_BTNFACE) : cr;
}

class SkinButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_hParent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr,
                                      ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hParent, nullptr);
    }
    void TearDown() override { ::DestroyWindow(m_hParent); }

    // A push button of cx x cy client pixels, attached to button.
    void Attach(CSkinButton& button, int cx, int cy, const char* caption, DWORD style = BS_PUSHBUTTON) {
        HWND hWnd =
            ::CreateWindowExA(0, "BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, cx, cy,
                              m_hParent, reinterpret_cast<HMENU>(1000), ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(hWnd, nullptr);
        ASSERT_TRUE(button.SubclassWindow(hWnd));
    }

    // What DrawItem paints for itemState into a screen-compatible memory DC.
    static Raster Paint(CSkinButton& button, UINT itemState) {
        CRect rc;
        button.GetClientRect(&rc);
        CClientDC dcScreen(nullptr);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(dcScreen, rc.Width(), rc.Height());
        {
            CDC dc;
            dc.CreateCompatibleDC(&dcScreen);
            CScopedSelect select(dc, bmp);
            dc.FillSolidRect(&rc, kUnpainted);
            DRAWITEMSTRUCT dis{ODT_BUTTON, 1000, 0, ODA_DRAWENTIRE, itemState, button.m_hWnd, dc, rc, 0};
            button.DrawItem(&dis);
        }
        return ReadBitmap(bmp);
    }

    // The caption alone on the button face, as DrawText puts it, for comparison.
    static Raster PlainCaption(int cx, int cy, const char* caption, COLORREF crText, UINT nFormat) {
        CClientDC dcScreen(nullptr);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(dcScreen, cx, cy);
        {
            CDC dc;
            dc.CreateCompatibleDC(&dcScreen);
            CScopedSelect select(dc, bmp);
            CRect rc(0, 0, cx, cy);
            dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
            CSkinFont font(u8"宋体");
            CScopedSelect selectFont(dc, font);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(crText);
            dc.DrawText(caption, rc, nFormat);
        }
        return ReadBitmap(bmp);
    }

    static Raster LoadStrip(UINT nID) {
        CBitmap strip;
        EXPECT_TRUE(strip.LoadBitmap(nID));
        return ReadBitmap(strip);
    }

    HWND m_hParent = nullptr;
};

// Nine points at every scaling, as the dialogs' text.
TEST(SkinFont, CaptionHeightGrowsWithTheDisplaysDpi) {
    const struct {
        int dpi;
        int height;
    } cases[] = {{96, -12}, {120, -15}, {144, -18}, {192, -24}};
    for (const auto& c : cases) {
        EXPECT_EQ(CSkinFont::CaptionHeight(c.dpi), c.height) << c.dpi;
    }
    CSkinFont font(u8"宋体");
    LOGFONTA lf{};
    ASSERT_NE(::GetObjectA(font.GetSafeHandle(), sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfHeight, -12) << "this test runs at 96 dots per inch";
}

TEST_F(SkinButtonTest, AttachingMakesTheButtonOwnerDrawn) {
    for (DWORD style : {DWORD{BS_PUSHBUTTON}, DWORD{BS_DEFPUSHBUTTON}}) {
        CSkinButton button;
        Attach(button, 80, 26, kCaption, style);
        const DWORD now = button.GetStyle();
        EXPECT_EQ(now & BS_TYPEMASK, DWORD{BS_OWNERDRAW}) << style;
        EXPECT_NE(now & WS_TABSTOP, 0u);
        ::DestroyWindow(button.Detach());
    }
}

TEST_F(SkinButtonTest, SystemSkinIsAFiveImageStripWithSilverCornersAndNoKeyColour) {
    HRSRC hRes = ::FindResourceA(nullptr, MAKEINTRESOURCEA(IDB_BUTTON_SKIN), MAKEINTRESOURCEA(2));
    ASSERT_NE(hRes, nullptr);
    const auto* info = static_cast<const BITMAPINFOHEADER*>(::LockResource(::LoadResource(nullptr, hRes)));
    EXPECT_EQ(info->biWidth, 275);
    EXPECT_EQ(info->biHeight, 22);
    EXPECT_EQ(info->biBitCount, 24);

    const Raster strip = LoadStrip(IDB_BUTTON_SKIN);
    EXPECT_EQ(strip.Count(kKey), 0);
    for (int i = 0; i < 5; ++i) {
        const int x0 = 55 * i;
        EXPECT_EQ(strip.At(x0, 0), kSilver) << i;
        EXPECT_EQ(strip.At(x0 + 54, 0), kSilver) << i;
        EXPECT_EQ(strip.At(x0, 21), kSilver) << i;
        EXPECT_EQ(strip.At(x0 + 54, 21), kSilver) << i;
    }
}

// The probe strip's pixels name their own source: red 10 + 4x, green 10 + 10y, blue 40 + 40 * image.
struct SourcePixel {
    int x, y, image;
};
SourcePixel Decode(COLORREF cr) {
    return {(GetRValue(cr) - 10) / 4, (GetGValue(cr) - 10) / 10, (GetBValue(cr) - 40) / 40};
}

// Where an unscaled band pixel comes from: first and last bands keep their offsets.
int BandSource(int d, int size, int first, int last, int imageSize) {
    if (d < first) {
        return d;
    }
    if (d >= size - last) {
        return imageSize - last + (d - (size - last));
    }
    return -1; // stretched
}

struct SliceCase {
    int cx, cy;
    UINT itemState;
    int image; // strip image expected on top
};

class SkinSliceTest : public SkinButtonTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SkinSliceTest, CornersAreCopiedAndOnlyTheMiddleBandsStretch) {
    const SliceCase& c = GetParam();
    CSkinButton button;
    Attach(button, c.cx, c.cy, "");
    ASSERT_TRUE(button.SetSkin(kProbeStrip, 5, 5, 5, 5, 4));
    const Raster r = Paint(button, c.itemState);

    std::vector<bool> seenColumn(55, false);
    std::vector<bool> seenRow(22, false);
    for (int y = 0; y < c.cy; ++y) {
        int lastX = -1;
        for (int x = 0; x < c.cx; ++x) {
            const SourcePixel s = Decode(r.At(x, y));
            ASSERT_EQ(s.image, c.image) << x << "," << y;
            const int sx = BandSource(x, c.cx, 5, 4, 55);
            const int sy = BandSource(y, c.cy, 5, 5, 22);
            if (sx >= 0) {
                ASSERT_EQ(s.x, sx) << x << "," << y;
            } else {
                ASSERT_GE(s.x, 5) << x << "," << y;
                ASSERT_LT(s.x, 51) << x << "," << y;
            }
            if (sy >= 0) {
                ASSERT_EQ(s.y, sy) << x << "," << y;
            } else {
                ASSERT_GE(s.y, 5) << x << "," << y;
                ASSERT_LT(s.y, 17) << x << "," << y;
            }
            ASSERT_GE(s.x, lastX) << "columns keep their order";
            lastX = s.x;
            seenColumn[s.x] = true;
            seenRow[s.y] = true;
        }
    }
    // Enlarging drops nothing of the image.
    for (int x = 0; x < 55; ++x) {
        EXPECT_TRUE(seenColumn[x]) << x;
    }
    for (int y = 0; y < 22; ++y) {
        EXPECT_TRUE(seenRow[y]) << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SkinSliceTest,
                         ::testing::Values(SliceCase{55, 22, 0, 0}, SliceCase{80, 26, 0, 0},
                                           SliceCase{200, 40, 0, 0}, SliceCase{80, 26, ODS_FOCUS, 3},
                                           SliceCase{80, 26, ODS_FOCUS | ODS_SELECTED, 1},
                                           SliceCase{80, 26, ODS_DISABLED, 2}));

TEST_F(SkinButtonTest, SystemSkinKeepsFiveLeftAndFourRightColumnsUnscaled) {
    const Raster strip = LoadStrip(IDB_BUTTON_SKIN);
    const int cx = 70;
    const int cy = 26;
    CSkinButton button;
    Attach(button, cx, cy, "");
    ASSERT_TRUE(button.SetSkin(IDB_BUTTON_SKIN, 5, 5, 5, 5, 4));
    const Raster r = Paint(button, 0);
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            const int sx = BandSource(x, cx, 5, 4, 55);
            if (sx < 0) {
                continue;
            }
            const int sy = BandSource(y, cy, 5, 5, 22);
            if (sy >= 0) {
                ASSERT_EQ(r.At(x, y), strip.At(sx, sy)) << x << "," << y;
                continue;
            }
            bool found = false;
            for (int s = 5; s < 17 && !found; ++s) {
                found = r.At(x, y) == strip.At(sx, s);
            }
            ASSERT_TRUE(found) << x << "," << y;
        }
    }
}

struct StateCase {
    const char* name;
    UINT itemState;
    COLORREF crTop;  // image colour at the right edge
    COLORREF crAt11; // key colour in every image
    COLORREF crAt22; // key colour in the pressed image only
    bool bGreyText;
    bool bShifted; // caption centred in the client rectangle less 5 pixels at the left
};

class SkinStateTest : public SkinButtonTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(SkinStateTest, LaysTheImagesAndCaptionOfTheState) {
    const StateCase& c = GetParam();
    CSkinButton button;
    Attach(button, 80, 26, kCaption);
    ASSERT_TRUE(button.SetSkin(kKeyStrip, 5, 5, 5, 5, 4));
    const Raster r = Paint(button, c.itemState);
    const Raster normal = Paint(button, 0);

    EXPECT_EQ(r.Count(kUnpainted), 0);
    EXPECT_EQ(r.At(77, 3), c.crTop);
    EXPECT_EQ(r.At(1, 1), Resolve(c.crAt11));
    EXPECT_EQ(r.At(2, 2), Resolve(c.crAt22));

    const COLORREF crBlack = RGB(0, 0, 0);
    const COLORREF crGrey = ::GetSysColor(COLOR_GRAYTEXT);
    const COLORREF crText = c.bGreyText ? crGrey : crBlack;
    EXPECT_GT(r.Count(crText), 0);
    EXPECT_EQ(r.Count(c.bGreyText ? crBlack : crGrey), 0);

    const CRect text = r.BoundsOf(crText);
    const CRect centred = normal.BoundsOf(crBlack);
    ASSERT_FALSE(centred.IsRectEmpty());
    EXPECT_EQ(text.top, centred.top);
    EXPECT_EQ(text.bottom, centred.bottom);
    EXPECT_EQ(text.Width(), centred.Width());
    const int shift = text.left - centred.left;
    if (c.bShifted) {
        EXPECT_TRUE(shift == 2 || shift == 3) << shift;
    } else {
        EXPECT_EQ(shift, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, SkinStateTest,
    ::testing::Values(StateCase{"focused and pressed", ODS_FOCUS | ODS_SELECTED, kPressed, kFace, kFocus,
                                false, true},
                      StateCase{"focused", ODS_FOCUS, kFocus, kFace, kFocus, false, false},
                      StateCase{"focus decides before disabled", ODS_FOCUS | ODS_DISABLED, kFocus, kFace,
                                kFocus, false, false},
                      StateCase{"disabled", ODS_DISABLED, kDisabled, kFace, kDisabled, true, false},
                      StateCase{"disabled and pressed", ODS_DISABLED | ODS_SELECTED, kDisabled, kFace,
                                kDisabled, true, false},
                      StateCase{"pressed without the focus looks normal", ODS_SELECTED, kNormal, kFace,
                                kNormal, false, false},
                      StateCase{"normal", 0, kNormal, kFace, kNormal, false, false}),
    [](const ::testing::TestParamInfo<StateCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST_F(SkinButtonTest, OnlyTheExactKeyColourIsTransparent) {
    CSkinButton button;
    Attach(button, 80, 26, "");
    ASSERT_TRUE(button.SetSkin(kKeyStrip, 5, 5, 5, 5, 4));
    const Raster r = Paint(button, ODS_FOCUS | ODS_SELECTED);
    EXPECT_EQ(r.At(2, 2), kFocus) << "the focused image shows through the pressed one";
    EXPECT_EQ(r.At(1, 1), ::GetSysColor(COLOR_BTNFACE)) << "both keyed: the button face shows";
    EXPECT_EQ(r.At(3, 2), RGB(254, 0, 255));
    EXPECT_EQ(r.At(2, 3), RGB(255, 1, 255));
    EXPECT_EQ(r.At(3, 3), RGB(255, 0, 254));
    EXPECT_EQ(r.At(4, 4), kPressed);
}

struct SetSkinCase {
    const char* name;
    UINT nBitmapID;
    int nImageCount;
    int nLeft, nRight;
    bool bResult;
    bool bNormalSkinned; // the normal image was cut before any failure
};

class SetSkinResultTest : public SkinButtonTest, public ::testing::WithParamInterface<SetSkinCase> {};

TEST_P(SetSkinResultTest, ReportsWhetherAllFourImagesWereCut) {
    const SetSkinCase& c = GetParam();
    CSkinButton button;
    Attach(button, 80, 26, kCaption);
    EXPECT_EQ(button.SetSkin(c.nBitmapID, c.nImageCount, 5, 5, c.nLeft, c.nRight), c.bResult);

    const Raster plain = PlainCaption(80, 26, kCaption, RGB(0, 0, 0), kDrawFlags);
    const Raster normal = Paint(button, 0);
    if (c.bNormalSkinned) {
        EXPECT_EQ(normal.At(0, 0), kSilver);
    } else {
        EXPECT_TRUE(normal == plain) << "button face and caption only";
    }
    if (!c.bResult) {
        // The focused image is cut last: without it the focused button shows its caption on the face.
        EXPECT_TRUE(Paint(button, ODS_FOCUS) == plain);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetSkinResultTest,
    ::testing::Values(SetSkinCase{"system skin", IDB_BUTTON_SKIN, 5, 5, 4, true, true},
                      SetSkinCase{"high bits of the id ignored", 0x10000 | IDB_BUTTON_SKIN, 5, 5, 4, true,
                                  true},
                      SetSkinCase{"missing bitmap", kMissingStrip, 5, 5, 4, false, false},
                      SetSkinCase{"no images", IDB_BUTTON_SKIN, 0, 5, 4, false, false},
                      SetSkinCase{"three images: no focused one", IDB_BUTTON_SKIN, 3, 5, 4, false, true},
                      SetSkinCase{"borders wider than the image", IDB_BUTTON_SKIN, 5, 30, 30, false, false}),
    [](const ::testing::TestParamInfo<SetSkinCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST_F(SkinButtonTest, UnskinnedButtonShowsItsCaptionWithTheMnemonicUnderlined) {
    CSkinButton button;
    Attach(button, 80, 26, kCaption);
    EXPECT_FALSE(button.SetSkin(kMissingStrip, 5, 5, 5, 5, 4));
    const Raster withPrefix = PlainCaption(80, 26, kCaption, RGB(0, 0, 0), kDrawFlags);
    const Raster noPrefix = PlainCaption(80, 26, kCaption, RGB(0, 0, 0), kDrawFlags | DT_NOPREFIX);
    ASSERT_FALSE(withPrefix == noPrefix);
    EXPECT_TRUE(Paint(button, 0) == withPrefix);
    EXPECT_TRUE(Paint(button, ODS_DISABLED) ==
                PlainCaption(80, 26, kCaption, ::GetSysColor(COLOR_GRAYTEXT), kDrawFlags));
}

TEST_F(SkinButtonTest, EraseBackgroundPaintsNothing) {
    CSkinButton button;
    Attach(button, 80, 26, kCaption);
    ASSERT_TRUE(button.SetSkin(IDB_BUTTON_SKIN, 5, 5, 5, 5, 4));
    CClientDC dcScreen(nullptr);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(dcScreen, 80, 26);
    {
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CScopedSelect select(dc, bmp);
        dc.FillSolidRect(0, 0, 80, 26, kUnpainted);
        EXPECT_EQ(button.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())), 0);
    }
    EXPECT_EQ(ReadBitmap(bmp).Count(kUnpainted), 80 * 26);
}

TEST_F(SkinButtonTest, NothingOutlivesThePaintOrTheButton) {
    const int before = testsupport::CountGdiObjects();
    {
        CSkinButton button;
        EXPECT_EQ(testsupport::CountGdiObjects(), before + 1) << "the caption font";
        Attach(button, 80, 26, kCaption);
        ASSERT_TRUE(button.SetSkin(IDB_BUTTON_SKIN, 5, 5, 5, 5, 4));
        EXPECT_EQ(testsupport::CountGdiObjects(), before + 5)
            << "font and four state images; the strip is gone";
        ASSERT_TRUE(button.SetSkin(IDB_BUTTON_SKIN, 5, 5, 5, 5, 4));
        EXPECT_EQ(testsupport::CountGdiObjects(), before + 5) << "a second skin replaces the first";
        EXPECT_FALSE(button.SetSkin(kMissingStrip, 5, 5, 5, 5, 4));
        EXPECT_FALSE(button.SetSkin(IDB_BUTTON_SKIN, 3, 5, 5, 5, 4));
        EXPECT_FALSE(button.SetSkin(IDB_BUTTON_SKIN, 5, 5, 5, 30, 30));
        EXPECT_EQ(testsupport::CountGdiObjects(), before + 5) << "failed cuts release what they made";

        // Paint() itself makes one bitmap and one DC and frees them; count around the DrawItem calls only.
        CClientDC dcScreen(nullptr);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(dcScreen, 80, 26);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CScopedSelect select(dc, bmp);
        const int painting = testsupport::CountGdiObjects();
        for (UINT state : {0u, 1u, 4u, 5u, 16u, 17u, 20u, 21u}) {
            DRAWITEMSTRUCT dis{ODT_BUTTON,          1000, 0, ODA_DRAWENTIRE, state, button.m_hWnd, dc,
                               CRect(0, 0, 80, 26), 0};
            button.DrawItem(&dis);
            EXPECT_EQ(testsupport::CountGdiObjects(), painting) << state;
        }
    }
    EXPECT_EQ(testsupport::CountGdiObjects(), before);
}

} // namespace
