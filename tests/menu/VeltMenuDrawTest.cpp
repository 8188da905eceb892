// Measuring and drawing of owner-drawn items in both styles. The drawn items are compared pixel for pixel
// with a picture of the expected result painted here from plain fills at the positions and in the
// colours the item layout prescribes, with the system colours set to values whose blends are worked out
// by hand below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FlatMenuRow.h"
#include "TestCanvas.h"
#include "TestSupport.h"
#include "framework/CBrush.h"
#include "framework/CFont.h"
#include "framework/CPen.h"
#include "framework/CScopedSelect.h"
#include "framework/CWindowDC.h"
#include "menu/OsVersionClassifier.h"
#include "menu/VeltMenu.h"

namespace {

// The system colours of these tests.
const COLORREF kWindow = RGB(255, 255, 255);
const COLORREF kFace = RGB(212, 208, 200);
const COLORREF kHighlight = RGB(10, 36, 106);
const COLORREF kGrayText = RGB(128, 128, 128);
const COLORREF kMenuText = RGB(0, 0, 0);
const COLORREF kMenu = RGB(236, 233, 216);
const COLORREF kShadow = RGB(128, 128, 128);
const COLORREF kLight = RGB(255, 255, 255);
const COLORREF kHighlightText = RGB(255, 255, 255);

// Their blends, channel by channel: lighten c + f x (255 - c), darken c - f x c, truncated.
const COLORREF kXpBack = RGB(249, 249, 249);                 // window darkened by 0.02
const COLORREF kBarUnthemed = RGB(222, 219, 213);            // face lightened by 0.25
const COLORREF kSelectionThemed = RGB(181, 189, 210);        // highlight lightened by 0.7
const COLORREF kSelectionUnthemed = RGB(218, 222, 232);      // highlight lightened by 0.85
const COLORREF kCheckedBoxSelected = RGB(144, 156, 187);     // highlight lightened by 0.55
const COLORREF kCheckedBox = RGB(218, 222, 232);             // highlight lightened by 0.85
const COLORREF kGrayTextUnthemed = RGB(178, 178, 178);       // gray text lightened by 0.4
const COLORREF kClassicCheckedThemed = RGB(237, 236, 233);   // face lightened by 0.6
const COLORREF kClassicCheckedUnthemed = RGB(247, 246, 239); // menu lightened by 0.6

// The test picture is black with a transparent top-left pixel. Its variants, made unthemed:
const COLORREF kPicture = RGB(0, 0, 0);
const COLORREF kFaded = RGB(76, 76, 76);            // black lightened by 0.3
const COLORREF kShadowVariant = RGB(190, 190, 190); // shadow lightened by 0.49
const COLORREF kShaded = kShadow;                   // black becomes the shadow colour itself

const COLORREF kCanvas = RGB(255, 0, 255);
const UINT kGroupCommand = 40001;  // stored under the XP style: with its variant group
const UINT kSingleCommand = 40002; // stored under the classic style: one image
const UINT kTickCommand = 40003;
const UINT kDotCommand = 40004; // has a checked-state bitmap of its own
const int kL = 6;
const int kT = 4;
const int kR = kL + 170;

// The colours above for the whole program; the pictures enter the store while they hold.
class SysColorEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        m_colors = std::make_unique<TestSysColors>(
            std::vector<int>{COLOR_WINDOW, COLOR_BTNFACE, COLOR_HIGHLIGHT, COLOR_GRAYTEXT, COLOR_MENUTEXT,
                             COLOR_MENU, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_HIGHLIGHTTEXT},
            std::vector<COLORREF>{kWindow, kFace, kHighlight, kGrayText, kMenuText, kMenu, kShadow, kLight,
                                  kHighlightText});
        CImageList source;
        source.Create(16, 15, ILC_COLORDDB | ILC_MASK, 1, 1);
        std::vector<COLORREF> pixels(16 * 15, kPicture);
        pixels[0] = kFace;
        CBitmap bitmap;
        TestCanvas::MakeBitmap(&bitmap, 16, 15, pixels);
        source.Add(bitmap, kFace);
        VeltMenu::s_osVersion = OsVersionClassifier::OsNtOther;
        VeltMenu::s_drawModeUnthemed = VeltMenu::DrawModeXp;
        VeltMenu::AddSharedImage(&source, 0, kGroupCommand);
        VeltMenu::s_drawModeUnthemed = VeltMenu::DrawModeClassic;
        VeltMenu::AddSharedImage(&source, 0, kSingleCommand);
    }
    void TearDown() override { m_colors.reset(); }

private:
    std::unique_ptr<TestSysColors> m_colors;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new SysColorEnvironment);

enum Picture { kNoPicture, kSinglePicture, kGroupPicture };

struct State {
    const char* name;
    UINT itemState;
};

const State kStates[] = {
    {"normal", 0},
    {"selected", ODS_SELECTED},
    {"grayed", ODS_GRAYED},
    {"checked", ODS_CHECKED},
    {"grayed and selected", ODS_GRAYED | ODS_SELECTED},
    {"checked and selected", ODS_CHECKED | ODS_SELECTED},
};

struct Version {
    const char* name;
    int code;
    bool themed;
    bool shell4;
};

const Version kVersions[] = {
    {"XP themed", OsVersionClassifier::OsWinXp, true, true},
    {"2000", OsVersionClassifier::OsWin2000, false, true},
    {"NT other", OsVersionClassifier::OsNtOther, false, false},
};

struct Item {
    Picture picture = kNoPicture;
    UINT itemState = 0;
    std::wstring text = L"Hx\tCtrl+W";
    bool separator = false;
    bool ownCheckBitmap = false;
    int height = 22;
};

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// The expected picture of an item, painted with plain fills.
class Expected {
public:
    Expected(const Version& version, const Item& item) : m_version(version), m_item(item) {}

    void PaintXp(TestCanvas& canvas) {
        m_pDC = canvas.DC();
        const int B = kT + m_item.height;
        const COLORREF bar = m_version.themed ? kFace : kBarUnthemed;
        if (m_item.separator) {
            flatrow::PaintSeparator(*m_pDC, {kL, kT, kR, B}, kXpBack, bar, kShadow, kLight);
            return;
        }
        const bool grayed = (m_item.itemState & ODS_GRAYED) != 0;
        const bool selected = !grayed && (m_item.itemState & ODS_SELECTED) != 0;
        const bool checked = (m_item.itemState & ODS_CHECKED) != 0;
        if (selected) {
            Fill(kL, kT, kR, B, m_version.themed ? kSelectionThemed : kSelectionUnthemed);
            Frame(kL, kT, kR, B, kHighlight, kHighlight);
        } else {
            flatrow::PaintIdle(*m_pDC, {kL, kT, kR, B}, kXpBack, bar);
        }
        const int x0 = kL + flatrow::kPictureLeft;
        const int y0 = kT + 4;
        const bool group = m_item.picture == kGroupPicture;
        const auto checkedBox = [&](COLORREF fill) {
            Fill(kL + 1, kT + 1, kL + 21, B - 1, fill);
            Frame(kL + 1, kT + 1, kL + 21, B - 1, kHighlight, kHighlight);
        };
        if (m_item.picture != kNoPicture) {
            if (grayed && group) {
                Picture(x0, y0, kShaded);
            } else if (grayed) {
                Embossed(x0, y0, bar);
            } else if (selected && checked) {
                checkedBox(kCheckedBoxSelected);
                Picture(x0 - 1, y0 - 1, kPicture);
            } else if (selected && group) {
                Picture(x0 + 1, y0 + 1, kShadowVariant);
                Picture(x0 - 1, y0 - 1, kPicture);
            } else if (selected) {
                Picture(x0, y0, kPicture);
            } else if (checked) {
                checkedBox(kCheckedBox);
                Picture(x0 - 1, y0 - 1, kPicture);
            } else {
                Picture(x0, y0, group ? kFaded : kPicture);
            }
        } else if (checked) {
            checkedBox(selected ? kCheckedBoxSelected : kCheckedBox);
            Glyph(kL + 8, kT + 8, true);
        }
        std::unique_ptr<CFont> font;
        if (grayed) {
            font = std::make_unique<CFont>();
            NONCLIENTMETRICSA metrics{};
            metrics.cbSize = 340;
            ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
            font->CreateFontIndirect(&metrics.lfMenuFont);
        }
        const COLORREF grayText = m_version.themed ? kGrayText : kGrayTextUnthemed;
        Text(kL + flatrow::kLabelLeft, grayed ? grayText : kMenuText, font.get());
    }

    void PaintClassic(TestCanvas& canvas) {
        m_pDC = canvas.DC();
        const int B = kT + m_item.height;
        const COLORREF back = m_version.themed ? kFace : kMenu;
        const COLORREF lightBack = m_version.themed ? kClassicCheckedThemed : kClassicCheckedUnthemed;
        if (m_item.separator) {
            Fill(kL, kT, kR, B, back);
            const int row = kT + m_item.height / 2;
            Fill(kL, row, kR, row + 1, kShadow);
            Fill(kL, row + 1, kR, row + 2, kLight);
            return;
        }
        const bool grayed = (m_item.itemState & ODS_GRAYED) != 0;
        const bool selected = (m_item.itemState & ODS_SELECTED) != 0;
        const bool checked = (m_item.itemState & ODS_CHECKED) != 0;
        const bool picture = m_item.picture != kNoPicture;
        const int dy = m_item.height == 22 ? 1 : 0;
        if (selected) {
            Fill((picture || checked) ? kL + 21 : kL, kT, kR, B, kHighlight);
        } else {
            Fill(kL, kT, kR, B, back);
        }
        if (picture) {
            const int t = kT + dy;
            Frame(kL + 1, t + 1, kL + 19, t + 18, back, back);
            if (grayed) {
                Frame(kL, t, kL + 20, t + 19, back, back);
                Embossed(kL + 2, t + 2, back);
            } else {
                if (selected) {
                    Fill(kL + 1, t + 1, kL + 19, t + 18, back);
                    if (m_version.shell4) {
                        Frame(kL, t, kL + 20, t + 19, checked ? kShadow : kLight, checked ? kLight : kShadow);
                    }
                } else if (checked) {
                    Fill(kL + 1, t + 1, kL + 19, t + 18, lightBack);
                    if (m_version.shell4) {
                        Frame(kL, t, kL + 20, t + 19, kShadow, kLight);
                    }
                } else {
                    Fill(kL + 1, t + 1, kL + 19, t + 18, back);
                    Frame(kL, t, kL + 20, t + 19, back, back);
                }
                Picture(kL + 2, t + 2, kPicture);
            }
        } else if (checked) {
            const int t = kT + dy;
            Fill(kL + 1, t + 2, kL + 17, t + 17, selected ? back : lightBack);
            if (m_version.shell4) {
                Frame(kL + 1, t + 2, kL + 17, t + 17, kShadow, kLight);
            }
            if (m_item.ownCheckBitmap) {
                Glyph(kL + 6, t + 6, false);
            } else {
                Glyph(kL + 5, t + 6, false);
            }
        }
        if (!grayed) {
            Text(kL + 25, selected ? kHighlightText : kMenuText, nullptr);
        } else if (!selected) {
            Text(kL + 26, kLight, nullptr, 1);
            Text(kL + 25, kGrayText, nullptr);
        } else {
            Text(kL + 25, back, nullptr);
        }
    }

private:
    void Fill(int l, int t, int r, int b, COLORREF c) { m_pDC->FillSolidRect(l, t, r - l, b - t, c); }

    // A one-pixel frame: top and left in tl but for their last pixel, right and bottom in br.
    void Frame(int l, int t, int r, int b, COLORREF tl, COLORREF br) {
        Fill(l, t, r - 1, t + 1, tl);
        Fill(l, t, l + 1, b - 1, tl);
        Fill(r - 1, t, r, b, br);
        Fill(l, b - 1, r, b, br);
    }

    // The 16 x 15 test picture in one colour; its transparent top-left pixel keeps what is below.
    void Picture(int x, int y, COLORREF c) {
        const COLORREF under = m_pDC->GetPixel(x, y);
        Fill(x, y, x + 16, y + 15, c);
        m_pDC->SetPixel(x, y, under);
    }

    // The picture embossed over `back`: all dark but the top-left pixel, so the shadow colour there, with
    // the highlight one pixel below and right of the dark pixels, which shows as a strip right and below.
    void Embossed(int x, int y, COLORREF back) {
        Fill(x + 1, y + 1, x + 17, y + 16, kLight);
        Fill(x, y, x + 16, y + 15, kShadow);
        m_pDC->SetPixel(x, y, back);
    }

    // The tick (short in the flat style, long in the classic one) or, for an item with its own checked
    // bitmap, the 6 x 6 dot, at (x, y).
    void Glyph(int x, int y, bool bShort) {
        if (m_item.ownCheckBitmap) {
            CPen pen(PS_SOLID, 0, kMenuText);
            CBrush brush(kMenuText);
            CScopedSelect selectPen(*m_pDC, pen);
            CScopedSelect selectBrush(*m_pDC, brush);
            ::Ellipse(*m_pDC, x, y, x + 6, y + 6);
            return;
        }
        for (const auto& [px, py] : TestCanvas::TickPixels(x, y, bShort)) {
            m_pDC->SetPixel(px, py, kMenuText);
        }
    }

    // The label from `left`, and the accelerator ending 16 pixels before the right edge, vertically
    // centred in the rows from one above the item to one short of its bottom.
    void Text(int left, COLORREF c, CFont* pFont, int offset = 0) {
        const std::string text = Narrow(m_item.text);
        if (text.empty()) {
            return;
        }
        const size_t first = text.find('\t');
        const bool tab = first != std::string::npos;
        const std::string label = text.substr(0, first);
        const std::string accelerator = tab ? text.substr(text.rfind('\t') + 1) : std::string();
        RECT rc{left, kT - 1 + offset, (tab ? kR - 16 : kR) + offset, kT + m_item.height - 1 + offset};
        std::unique_ptr<CScopedSelect> selectFont;
        if (pFont != nullptr) {
            selectFont = std::make_unique<CScopedSelect>(*m_pDC, *pFont);
        }
        m_pDC->SetBkMode(TRANSPARENT);
        m_pDC->SetTextColor(c);
        m_pDC->DrawText(label, &rc, DT_SINGLELINE | DT_VCENTER);
        if (tab) {
            m_pDC->DrawText(accelerator, &rc, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        }
    }

    const Version& m_version;
    const Item& m_item;
    CDC* m_pDC = nullptr;
};

class MenuDraw : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedVersion = VeltMenu::s_osVersion;
        m_savedThemed = VeltMenu::s_drawModeThemed;
        m_savedUnthemed = VeltMenu::s_drawModeUnthemed;
        ASSERT_TRUE(m_menu.CreatePopupMenu());
        m_menu.AppendItem(L"tick", 0, kTickCommand);
        m_menu.AppendItem(L"dot", 0, kDotCommand);
        TestCanvas::MakeBitmap(&m_checkBitmap, 13, 13, std::vector<COLORREF>(13 * 13, RGB(0, 0, 0)));
        ::SetMenuItemBitmaps(m_menu.m_hMenu, kDotCommand, MF_BYCOMMAND, nullptr, m_checkBitmap);
    }
    void TearDown() override {
        VeltMenu::s_osVersion = m_savedVersion;
        VeltMenu::s_drawModeThemed = m_savedThemed;
        VeltMenu::s_drawModeUnthemed = m_savedUnthemed;
    }

    static void UseStyle(const Version& version, bool xp) {
        VeltMenu::s_osVersion = version.code;
        const int mode = xp ? VeltMenu::DrawModeXp : VeltMenu::DrawModeClassic;
        VeltMenu::s_drawModeThemed = mode;
        VeltMenu::s_drawModeUnthemed = mode;
    }

    // Draws the item through DrawItem into a canvas with the item rectangle at (kL, kT).
    void Draw(TestCanvas& canvas, const Item& item, DRAWITEMSTRUCT* pDIS) {
        m_record.SetText(item.text.c_str());
        m_record.m_flags = item.separator ? MF_SEPARATOR | MF_OWNERDRAW : MF_OWNERDRAW;
        const UINT command = item.picture == kGroupPicture    ? kGroupCommand
                             : item.picture == kSinglePicture ? kSingleCommand
                                                              : 0;
        m_record.m_imageIndex = command != 0 ? VeltMenu::FindSharedImage(command) : -1;
        *pDIS = DRAWITEMSTRUCT{};
        pDIS->CtlType = ODT_MENU;
        pDIS->itemID = item.ownCheckBitmap ? kDotCommand : kTickCommand;
        pDIS->itemAction = ODA_DRAWENTIRE;
        pDIS->itemState = item.itemState;
        pDIS->hwndItem = reinterpret_cast<HWND>(m_menu.m_hMenu);
        pDIS->hDC = canvas.DC()->GetSafeHdc();
        pDIS->rcItem = RECT{kL, kT, kR, kT + item.height};
        pDIS->itemData = reinterpret_cast<ULONG_PTR>(&m_record);
        m_menu.DrawItem(pDIS);
    }

    void ExpectDrawn(const Version& version, bool xp, const Item& item, const std::string& what) {
        UseStyle(version, xp);
        const int height = item.height + 8;
        TestCanvas drawn(kR + 8, height, kCanvas);
        DRAWITEMSTRUCT dis;
        Draw(drawn, item, &dis);
        TestCanvas expected(kR + 8, height, kCanvas);
        Expected painter(version, item);
        if (xp) {
            painter.PaintXp(expected);
        } else {
            painter.PaintClassic(expected);
        }
        const std::vector<COLORREF> got = drawn.Pixels();
        const std::vector<COLORREF> want = expected.Pixels();
        int mismatches = 0;
        for (size_t i = 0; i < got.size() && mismatches < 5; ++i) {
            if (got[i] != want[i]) {
                ++mismatches;
                ADD_FAILURE() << what << ": pixel (" << i % drawn.Width() << "," << i / drawn.Width()
                              << ") is " << std::hex << got[i] << ", expected " << want[i];
            }
        }
    }

    VeltMenu m_menu;
    VeltMenuData m_record;
    CBitmap m_checkBitmap;

private:
    int m_savedVersion = 0;
    int m_savedThemed = 0;
    int m_savedUnthemed = 0;
};

TEST_F(MenuDraw, TheThemeFollowsTheVersionHere) {
    // The expectations take XP for themed: no theme is recorded, so it is not the classic one.
    VeltMenu::s_osVersion = OsVersionClassifier::OsWinXp;
    ASSERT_TRUE(VeltMenu::IsXpThemed());
    VeltMenu::s_osVersion = OsVersionClassifier::OsWin2000;
    ASSERT_FALSE(VeltMenu::IsXpThemed());
    ASSERT_TRUE(VeltMenu::HasImageVariants(VeltMenu::FindSharedImage(kGroupCommand)));
    ASSERT_FALSE(VeltMenu::HasImageVariants(VeltMenu::FindSharedImage(kSingleCommand)));
}

TEST_F(MenuDraw, EveryStateInBothStyles) {
    for (const Version& version : kVersions) {
        for (bool xp : {true, false}) {
            for (const State& state : kStates) {
                for (Picture picture : {kNoPicture, kSinglePicture, kGroupPicture}) {
                    Item item;
                    item.picture = picture;
                    item.itemState = state.itemState;
                    item.height = xp ? 22 : 19;
                    ExpectDrawn(version, xp, item,
                                std::string(version.name) + (xp ? ", flat, " : ", classic, ") + state.name +
                                    ", picture " + std::to_string(picture));
                }
            }
        }
    }
}

TEST_F(MenuDraw, CheckedItemWithItsOwnCheckedBitmapShowsADot) {
    for (const Version& version : kVersions) {
        for (bool xp : {true, false}) {
            for (UINT itemState : {UINT{ODS_CHECKED}, UINT{ODS_CHECKED | ODS_SELECTED}}) {
                Item item;
                item.itemState = itemState;
                item.ownCheckBitmap = true;
                item.height = xp ? 22 : 19;
                ExpectDrawn(version, xp, item, std::string(version.name) + (xp ? ", flat" : ", classic"));
            }
        }
    }
}

TEST_F(MenuDraw, Texts) {
    const wchar_t* texts[] = {L"Hx\tCtrl+W", L"Ab\tzz\tCd", L"\tCd", L"", L"Plain &text", L"Ab\t"};
    for (const Version& version : {kVersions[0], kVersions[1]}) {
        for (bool xp : {true, false}) {
            for (const wchar_t* text : texts) {
                for (UINT itemState : {0u, UINT{ODS_GRAYED}, UINT{ODS_SELECTED}}) {
                    Item item;
                    item.text = text;
                    item.picture = kGroupPicture;
                    item.itemState = itemState;
                    item.height = xp ? 22 : 19;
                    ExpectDrawn(version, xp, item,
                                std::string(version.name) + (xp ? ", flat, \"" : ", classic, \"") +
                                    Narrow(text) + "\" state " + std::to_string(itemState));
                }
            }
        }
    }
}

// The first inked column of text drawn left-aligned from x, and the last one of text drawn right-aligned
// to end before x, both relative to x, in the canvas's font.
std::pair<int, int> InkedColumns(const std::string& text) {
    const int x = 100;
    const auto inked = [&](UINT format) {
        TestCanvas canvas(200, 40, RGB(255, 255, 255));
        canvas.DC()->SetTextColor(RGB(0, 0, 0));
        RECT rc = format == DT_RIGHT ? RECT{0, 0, x, 40} : RECT{x, 0, 200, 40};
        canvas.DC()->DrawText(text, &rc, DT_SINGLELINE | format);
        std::vector<int> columns;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int px = 0; px < canvas.Width(); ++px) {
                if (canvas.Pixel(px, y) == RGB(0, 0, 0)) {
                    columns.push_back(px - x);
                }
            }
        }
        return columns;
    };
    const std::vector<int> left = inked(DT_LEFT);
    const std::vector<int> right = inked(DT_RIGHT);
    return {*std::min_element(left.begin(), left.end()), *std::max_element(right.begin(), right.end())};
}

// Where the text lands, read from the drawn pixels alone: the label starts right of the picture column
// and the accelerator ends a picture width before the item's right edge.
TEST_F(MenuDraw, TextStartAndAcceleratorEnd) {
    const std::pair<int, int> ink = InkedColumns("HH");
    for (bool xp : {true, false}) {
        UseStyle(kVersions[1], xp);
        Item item;
        item.text = L"HH\tHH";
        item.height = xp ? 22 : 19;
        TestCanvas canvas(kR + 8, item.height + 8, kCanvas);
        DRAWITEMSTRUCT dis;
        Draw(canvas, item, &dis);
        int first = canvas.Width();
        int last = -1;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                if (canvas.Pixel(x, y) == kMenuText) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        EXPECT_EQ(first, (xp ? kL + 31 : kL + 25) + ink.first) << xp;
        EXPECT_EQ(last, kR - 16 + ink.second) << xp;
    }
}

TEST_F(MenuDraw, Separators) {
    const struct {
        bool xp;
        int height;
    } cases[] = {{true, 3}, {true, 22}, {false, 9}, {false, 19}};
    for (const Version& version : kVersions) {
        for (const auto& c : cases) {
            Item item;
            item.separator = true;
            item.text = L"never shown";
            item.height = c.height;
            ExpectDrawn(version, c.xp, item,
                        std::string(version.name) + " separator, height " + std::to_string(c.height));
        }
    }
}

TEST_F(MenuDraw, GrayedItemIsNeverSelectedInTheFlatStyle) {
    UseStyle(kVersions[0], true);
    TestCanvas canvas(kR + 8, 30, kCanvas);
    Item item;
    item.itemState = ODS_GRAYED | ODS_SELECTED | ODS_CHECKED;
    DRAWITEMSTRUCT dis;
    Draw(canvas, item, &dis);
    EXPECT_EQ(dis.itemState, static_cast<UINT>(ODS_GRAYED | ODS_CHECKED));
}

TEST_F(MenuDraw, NothingIsLeftBehindAfterAHundredDrawsOfEveryState) {
    TestCanvas canvas(kR + 8, 30, kCanvas);
    DRAWITEMSTRUCT dis;
    // One round first, so that lazily created system objects exist before counting.
    Item warm;
    warm.itemState = ODS_GRAYED;
    Draw(canvas, warm, &dis);
    const int before = testsupport::CountGdiObjects();
    for (int round = 0; round < 100; ++round) {
        for (bool xp : {true, false}) {
            UseStyle(kVersions[round % 3], xp);
            for (const State& state : kStates) {
                for (Picture picture : {kNoPicture, kSinglePicture, kGroupPicture}) {
                    Item item;
                    item.picture = picture;
                    item.itemState = state.itemState;
                    Draw(canvas, item, &dis);
                }
            }
            Item separator;
            separator.separator = true;
            Draw(canvas, separator, &dis);
        }
    }
    EXPECT_EQ(testsupport::CountGdiObjects(), before);
}

// Widths as the measuring takes them: the menu font on the desktop's DC under the version 4 shell, the
// DC's own font before it.
int TextWidth(const wchar_t* text, bool menuFont) {
    CWindowDC dc(::GetDesktopWindow());
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = 340;
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    CFont font;
    font.CreateFontIndirect(&metrics.lfMenuFont);
    std::unique_ptr<CScopedSelect> select;
    if (menuFont) {
        select = std::make_unique<CScopedSelect>(dc, font);
    }
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    return size.cx;
}

// Sets the menu bar height for its lifetime (SM_CYMENU is one above it here). The system keeps the height
// at least what the menu font needs, so the font is made small enough for the heights tested.
class MenuHeight {
public:
    explicit MenuHeight(int cyMenu) {
        m_saved.cbSize = sizeof m_saved;
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, m_saved.cbSize, &m_saved, 0);
        NONCLIENTMETRICSW metrics = m_saved;
        metrics.iMenuHeight += cyMenu - ::GetSystemMetrics(SM_CYMENU);
        metrics.lfMenuFont.lfHeight = -9;
        ::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    }
    ~MenuHeight() { ::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, m_saved.cbSize, &m_saved, 0); }
    MenuHeight(const MenuHeight&) = delete;
    MenuHeight& operator=(const MenuHeight&) = delete;

private:
    NONCLIENTMETRICSW m_saved{};
};

TEST_F(MenuDraw, Measuring) {
    const wchar_t* text = L"抓图(&S)\tCtrl+S";
    const struct {
        int cyMenu;
        UINT xpHeight;
        UINT classicHeight;
        UINT classicSeparator;
    } heights[] = {{19, 22, 19, 9}, {20, 22, 20, 10}, {21, 22, 21, 10}, {24, 24, 24, 12}};
    for (const auto& h : heights) {
        const MenuHeight menuHeight(h.cyMenu);
        ASSERT_EQ(::GetSystemMetrics(SM_CYMENU), h.cyMenu);
        for (const Version& version : kVersions) {
            for (bool xp : {true, false}) {
                UseStyle(version, xp);
                const std::string what = std::string(version.name) + (xp ? ", flat" : ", classic") +
                                         ", SM_CYMENU " + std::to_string(h.cyMenu);
                VeltMenuData record;
                record.SetText(text);
                record.m_flags = MF_OWNERDRAW;
                MEASUREITEMSTRUCT mis{};
                mis.CtlType = ODT_MENU;
                mis.itemData = reinterpret_cast<ULONG_PTR>(&record);
                m_menu.MeasureItem(&mis);
                const int cx = TextWidth(text, version.shell4);
                ASSERT_GT(cx, 0);
                EXPECT_EQ(mis.itemWidth, static_cast<UINT>(cx + (xp ? 31 : 33))) << what;
                EXPECT_EQ(mis.itemHeight, xp ? h.xpHeight : h.classicHeight) << what;

                VeltMenuData separator;
                separator.SetText(L"");
                separator.m_flags = MF_SEPARATOR | MF_OWNERDRAW;
                mis.itemData = reinterpret_cast<ULONG_PTR>(&separator);
                m_menu.MeasureItem(&mis);
                EXPECT_EQ(mis.itemWidth, 0u) << what;
                EXPECT_EQ(mis.itemHeight, xp ? 3u : h.classicSeparator) << what;
            }
        }
    }
}

} // namespace
