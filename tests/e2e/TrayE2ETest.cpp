// The notification-area icon of the real Quillet.exe, clicked at on the screen: its tooltip, its popup as
// drawn on the screen, the commands chosen from it in every way, the double click, the callback answers
// and the icon's return after a taskbar restart.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "E2e.h"
#include "framework/CBitmap.h"
#include "framework/CClientDC.h"
#include "framework/CFont.h"
#include "framework/CScopedSelect.h"
#include "res/resource.h"

namespace e2e {
namespace {

constexpr UINT kTrayNotify = WM_USER + 100;

// What a command visibly leaves behind.
struct Outcome {
    bool ended = false;
    bool visible = false;
    std::string hint;
    std::vector<std::string> others; // the program's other visible windows: "class|title"

    bool operator==(const Outcome& o) const {
        return ended == o.ended && visible == o.visible && hint == o.hint && others == o.others;
    }
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    os << (o.ended ? "ended" : o.visible ? "visible" : "hidden") << " hint '" << o.hint << "' windows [";
    for (const std::string& w : o.others) {
        os << w << ";";
    }
    return os << "]";
}

Outcome Observe(QuilletApp& app) {
    Outcome o;
    if (app.Proc().WaitExit(0)) {
        o.ended = true;
        return o;
    }
    o.visible = app.Visible();
    o.hint = app.Hint();
    for (HWND hWnd : TopLevelWindows(app.Proc().Id(), true)) {
        if (hWnd != app.Dialog()) {
            char cls[64] = {};
            ::GetClassNameA(hWnd, cls, sizeof cls);
            o.others.push_back(std::string(cls) + "|" + WindowText(hWnd));
        }
    }
    std::sort(o.others.begin(), o.others.end());
    return o;
}

// The system colours of the Wine desktop the tests run in (its light theme), and the blends the flat style
// makes of them, worked by hand: lighten c + f x (255 - c), darken c - f x c, per channel, truncated. The
// version reported here is not XP's, so the unthemed blends apply.
const COLORREF kWindow = RGB(255, 255, 255);
const COLORREF kFace = RGB(245, 245, 245);
const COLORREF kShadow = RGB(166, 166, 166);
const COLORREF kLight = RGB(255, 255, 255);
const COLORREF kButtonText = RGB(0, 0, 0);
const COLORREF kMenuText = RGB(0, 0, 0);
const COLORREF kBack = RGB(249, 249, 249); // window darkened by 0.02
const COLORREF kBar = RGB(247, 247, 247);  // face lightened by 0.25

// The toolbar bitmap's 16 colours as an idle row shows its picture, faded: black, grey and white stand for
// the button text, shadow and highlight colours, silver for the face colour, which is transparent; every
// colour is then lightened by 0.3 (0 -> 76, 128 -> 166, 166 -> 192, 255 -> 255).
const struct {
    COLORREF palette;
    COLORREF faded;
} kFaded[] = {
    {RGB(0, 0, 0), RGB(76, 76, 76)},          {RGB(128, 0, 0), RGB(166, 76, 76)},
    {RGB(0, 128, 0), RGB(76, 166, 76)},       {RGB(128, 128, 0), RGB(166, 166, 76)},
    {RGB(0, 0, 128), RGB(76, 76, 166)},       {RGB(128, 0, 128), RGB(166, 76, 166)},
    {RGB(0, 128, 128), RGB(76, 166, 166)},    {RGB(128, 128, 128), RGB(192, 192, 192)},
    {RGB(255, 0, 0), RGB(255, 76, 76)},       {RGB(0, 255, 0), RGB(76, 255, 76)},
    {RGB(255, 255, 0), RGB(255, 255, 76)},    {RGB(0, 0, 255), RGB(76, 76, 255)},
    {RGB(255, 0, 255), RGB(255, 76, 255)},    {RGB(0, 255, 255), RGB(76, 255, 255)},
    {RGB(255, 255, 255), RGB(255, 255, 255)},
};
const COLORREF kSilver = RGB(192, 192, 192);
const COLORREF kTransparent = CLR_INVALID;

// Picture k of the toolbar bitmap (16 x 15 cells side by side, 16 colours), faded, row by row, read from the
// resource's own bytes.
std::vector<COLORREF> FadedToolbarCell(int k) {
    std::vector<COLORREF> cell;
    HRSRC hRes = ::FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_TRAYTOOLBAR), RT_BITMAP);
    const auto* pInfo =
        hRes ? static_cast<const BITMAPINFO*>(::LockResource(::LoadResource(nullptr, hRes))) : nullptr;
    if (pInfo == nullptr || pInfo->bmiHeader.biBitCount != 4 || pInfo->bmiHeader.biHeight <= 0) {
        return cell;
    }
    const BITMAPINFOHEADER& h = pInfo->bmiHeader;
    const int colors = h.biClrUsed != 0 ? static_cast<int>(h.biClrUsed) : 16;
    const auto* pBits = reinterpret_cast<const BYTE*>(pInfo->bmiColors + colors);
    const int stride = (h.biWidth * 4 + 31) / 32 * 4;
    for (int y = 0; y < 15; ++y) {
        const BYTE* pRow = pBits + static_cast<size_t>(h.biHeight - 1 - y) * stride; // bottom-up
        for (int x = k * 16; x < k * 16 + 16; ++x) {
            const BYTE index = (x % 2 == 0) ? pRow[x / 2] >> 4 : pRow[x / 2] & 0x0F;
            const RGBQUAD q = pInfo->bmiColors[index];
            const COLORREF palette = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
            if (palette == kSilver) {
                cell.push_back(kTransparent);
                continue;
            }
            const auto* pFaded = std::find_if(std::begin(kFaded), std::end(kFaded),
                                              [&](const auto& f) { return f.palette == palette; });
            if (pFaded == std::end(kFaded)) {
                return {}; // a colour nobody worked out: no picture, so the row cannot match
            }
            cell.push_back(pFaded->faded);
        }
    }
    return cell;
}

// The rows of the tray popup as they must look, worked out here without the menu code: the texts of the
// menu resource, the pictures of the toolbar bitmap, the flat style's measures and colours. Every other row
// is a separator; nothing is selected.
class ExpectedPopup {
public:
    ExpectedPopup() : m_hMenu(::LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_TRAYMENU))) {
        m_hPopup = ::GetSubMenu(m_hMenu, 0);
        // Items are as high as the menu bar, but at least a picture and 7 pixels; separators 3 pixels.
        const int itemHeight = std::max(::GetSystemMetrics(SM_CYMENU), 15 + 7);
        int top = 0;
        for (int i = 0; i < Count(); ++i) {
            m_tops.push_back(top);
            m_heights.push_back(IsSeparator(i) ? 3 : itemHeight);
            top += m_heights.back();
        }
    }
    ~ExpectedPopup() { ::DestroyMenu(m_hMenu); }
    ExpectedPopup(const ExpectedPopup&) = delete;
    ExpectedPopup& operator=(const ExpectedPopup&) = delete;

    int Count() const { return ::GetMenuItemCount(m_hPopup); }
    bool IsSeparator(int i) const { return i % 2 == 1; }
    int Top(int i) const { return m_tops[static_cast<size_t>(i)]; }
    int Height(int i) const { return m_heights[static_cast<size_t>(i)]; }

    // Row i, width pixels wide.
    Image Row(int i, int width) const {
        const int h = Height(i);
        CClientDC screen(nullptr);
        CBitmap bitmap;
        if (!bitmap.CreateCompatibleBitmap(screen, width, h)) {
            return Image{};
        }
        {
            CDC dc;
            dc.CreateCompatibleDC(screen);
            CScopedSelect selectBitmap(dc, bitmap);
            dc.FillSolidRect(0, 0, width, h, kBack);
            if (IsSeparator(i)) {
                // An etched line right of the bar, in its middle row: shadow over highlight.
                dc.FillSolidRect(30, h / 2, width - 30, 1, kShadow);
                dc.FillSolidRect(30, h / 2 + 1, width - 30, 1, kLight);
                dc.FillSolidRect(0, 0, 23, h, kBar);
            } else {
                dc.FillSolidRect(0, 0, 23, h, kBar);
                const std::vector<COLORREF> cell = FadedToolbarCell(i / 2);
                const int y0 = (h - 15 + 1) / 2;
                for (size_t p = 0; p < cell.size(); ++p) {
                    if (cell[p] != kTransparent) {
                        dc.SetPixel(4 + static_cast<int>(p % 16), y0 + static_cast<int>(p / 16), cell[p]);
                    }
                }
                DrawLabel(dc, i, width, h);
            }
        }
        return ReadBitmap(bitmap);
    }

private:
    // The item's text from 31 pixels in, centred in the rows from one above the item to one short of its
    // bottom, in the menu font, as the system has it selected for the item.
    void DrawLabel(CDC& dc, int i, int width, int h) const {
        char text[64] = {};
        ::GetMenuStringA(m_hPopup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
        ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
        CFont font;
        font.CreateFontIndirect(&metrics.lfMenuFont);
        CScopedSelect selectFont(dc, font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kMenuText);
        RECT rc{31, -1, width, h - 1};
        dc.DrawText(text, &rc, DT_SINGLELINE | DT_VCENTER);
    }

    HMENU m_hMenu;
    HMENU m_hPopup = nullptr;
    std::vector<int> m_tops;
    std::vector<int> m_heights;
};

Image Crop(const Image& img, int top, int height, int left, int width) {
    Image part;
    part.width = width;
    part.height = height;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            part.pixels.push_back(img.At(x, y));
        }
    }
    return part;
}

RECT ClientOnScreen(HWND hWnd) {
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    POINT origin{0, 0};
    ::ClientToScreen(hWnd, &origin);
    ::OffsetRect(&rc, origin.x, origin.y);
    return rc;
}

// The visible tooltip of another process, or null.
HWND VisibleTooltip() {
    HWND hWnd = nullptr;
    while ((hWnd = ::FindWindowExA(nullptr, hWnd, "tooltips_class32", nullptr)) != nullptr) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(hWnd, &pid);
        if (::IsWindowVisible(hWnd) && pid != ::GetCurrentProcessId()) {
            return hWnd;
        }
    }
    return nullptr;
}

// The tooltip the shell shows while the pointer rests on pt.
Image TooltipAt(POINT pt) {
    MoveCursor(300, 700);
    WaitFor([] { return VisibleTooltip() == nullptr; });
    MoveCursor(pt.x, pt.y);
    HWND hTip = nullptr;
    if (!WaitFor([&] { return (hTip = VisibleTooltip()) != nullptr; })) {
        return Image{};
    }
    ::Sleep(200); // the tooltip fades in
    return GrabScreen(WindowRect(hTip));
}

class TrayE2E : public ::testing::Test {
protected:
    void SetUp() override {
        MoveCursor(300, 700);
        StartQuillet();
    }
    void TearDown() override { m_app.reset(); }

    void StartQuillet() {
        m_app = std::make_unique<QuilletApp>();
        ASSERT_TRUE(m_app->Ready());
        m_hDlg = m_app->Dialog();
        ASSERT_TRUE(WaitFor([&] { return TrayHasIcon(m_hDlg, IDR_TRAYMENU); }));
    }

    // Right click on the icon; the popup's window, or null.
    HWND OpenPopup() {
        const POINT pt = TrayIconPoint();
        XdoTool("mousemove " + std::to_string(pt.x) + " " + std::to_string(pt.y) + " click 3");
        HWND hPopup = nullptr;
        // The click goes through the X server and the shell: on a busy machine that can take seconds.
        WaitFor([&] { return (hPopup = FindPopup(m_app->Proc().Id())) != nullptr; }, 15000);
        if (hPopup != nullptr) {
            // Away from the popup, so that no row is under the pointer, and no icon tooltip left over it. The
            // pointer was moved by xdotool, behind the system's back.
            MoveCursorAnew(300, 300);
            ::Sleep(300);
            WaitFor([] { return VisibleTooltip() == nullptr; }, 6000);
        }
        return hPopup;
    }

    bool PopupClosed() {
        return WaitFor([&] { return FindPopup(m_app->Proc().Id()) == nullptr; });
    }

    std::unique_ptr<QuilletApp> m_app;
    HWND m_hDlg = nullptr;
};

TEST_F(TrayE2E, IconShowsItsTooltipAndKeepsTwoHiddenWindows) {
    const DWORD pid = m_app->Proc().Id();
    for (const char* title : {"CTrayNotifyIcon Animation Notification Window",
                              "CTrayNotifyIcon Resurrection Notification Window"}) {
        HWND hWnd = FindTopLevel(pid, nullptr, title);
        ASSERT_NE(hWnd, nullptr) << title;
        EXPECT_FALSE(::IsWindowVisible(hWnd)) << title;
    }

    // The same tooltip, shown by the shell for an icon of this process: the next slot to the left.
    HWND hOwn = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(TrayAddRaw(hOwn, 1, "Quillet V1.0"));
    POINT ownPoint = TrayIconPoint();
    ownPoint.x -= 20;
    const Image quillet = TooltipAt(TrayIconPoint());
    const Image reference = TooltipAt(ownPoint);
    ASSERT_GT(quillet.width, 0);
    EXPECT_EQ(quillet.width, reference.width);
    EXPECT_EQ(quillet.height, reference.height);
    EXPECT_TRUE(quillet.pixels == reference.pixels);
    // The comparison tells tooltips apart.
    TrayDeleteRaw(hOwn, 1);
    TrayAddRaw(hOwn, 1, "Quillet V1.1");
    const Image other = TooltipAt(ownPoint);
    EXPECT_FALSE(other.pixels == quillet.pixels);
    TrayDeleteRaw(hOwn, 1);
    ::DestroyWindow(hOwn);
    MoveCursor(300, 700);
}

TEST_F(TrayE2E, PopupRowsOnTheScreenAreTheMenuDrawnInMemory) {
    HWND hPopup = OpenPopup();
    ASSERT_NE(hPopup, nullptr);
    const RECT rc = ClientOnScreen(hPopup);
    const Image screen = GrabScreen(rc);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PopupClosed());

    const struct {
        int index;
        COLORREF color;
    } colors[] = {{COLOR_WINDOW, kWindow},      {COLOR_BTNFACE, kFace},       {COLOR_BTNSHADOW, kShadow},
                  {COLOR_BTNHIGHLIGHT, kLight}, {COLOR_BTNTEXT, kButtonText}, {COLOR_MENUTEXT, kMenuText}};
    for (const auto& c : colors) {
        ASSERT_EQ(::GetSysColor(c.index), c.color)
            << "the expected rows are worked out for this colour " << c.index;
    }
    ExpectedPopup menu;
    ASSERT_EQ(menu.Count(), 9);
    // The rows lie inside the popup's margin, the same on every side.
    const int margin = (rc.bottom - rc.top - menu.Top(8) - menu.Height(8)) / 2;
    ASSERT_GE(margin, 0);
    const int width = rc.right - rc.left - 2 * margin;
    for (int i = 0; i < 9; ++i) {
        const Image drawn = menu.Row(i, width);
        ASSERT_EQ(drawn.width, width);
        const Image shown = Crop(screen, margin + menu.Top(i), menu.Height(i), margin, width);
        int differing = 0;
        for (size_t p = 0; p < drawn.pixels.size(); ++p) {
            differing += drawn.pixels[p] != shown.pixels[p];
        }
        EXPECT_EQ(differing, 0) << "row " << i;
    }
}

// How a popup item is chosen.
enum class Way { Keys, Mnemonic, Click };

struct Choice {
    const char* name;
    int position; // in the popup
    int buttonId; // the button of that name
    Way way;
    char mnemonic;
};

class TrayCommand : public TrayE2E, public ::testing::WithParamInterface<Choice> {
protected:
    // What the button leaves behind, once per button.
    Outcome ButtonOutcome(int id) {
        static std::map<int, Outcome> s_outcomes;
        auto it = s_outcomes.find(id);
        if (it != s_outcomes.end()) {
            return it->second;
        }
        m_app->Command(id);
        ::Sleep(700);
        const Outcome o = Observe(*m_app);
        s_outcomes[id] = o;
        m_app.reset();
        MoveCursor(300, 700);
        StartQuillet();
        return o;
    }
};

TEST_P(TrayCommand, RunsWhatTheButtonRuns) {
    const Choice& c = GetParam();
    const Outcome expected = ButtonOutcome(c.buttonId);
    const ExpectedPopup menu;
    HWND hPopup = OpenPopup();
    ASSERT_NE(hPopup, nullptr);
    switch (c.way) {
    case Way::Keys: {
        // Down from nothing selected reaches the first item; separators are passed over.
        for (int step = 0; step <= c.position / 2; ++step) {
            PressKey(VK_DOWN);
        }
        PressKey(VK_RETURN);
        break;
    }
    case Way::Mnemonic:
        PressKey(static_cast<WORD>(c.mnemonic));
        break;
    case Way::Click: {
        const RECT rc = ClientOnScreen(hPopup);
        const int x = (rc.left + rc.right) / 2;
        const int y = rc.top + menu.Top(c.position) + menu.Height(c.position) / 2;
        XdoTool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
        break;
    }
    }
    EXPECT_TRUE(PopupClosed());
    Outcome got;
    EXPECT_TRUE(WaitFor([&] { return (got = Observe(*m_app)) == expected; }, 3000))
        << "menu: " << got << "\nbutton: " << expected;
}

INSTANTIATE_TEST_SUITE_P(Items, TrayCommand,
                         ::testing::Values(Choice{"ShowHideByKeys", 0, IDC_HIDE, Way::Keys, 0},
                                           Choice{"CaptureByKeys", 2, IDC_CAPTURE, Way::Keys, 0},
                                           Choice{"SaveByKeys", 4, IDC_SAVE, Way::Keys, 0},
                                           Choice{"AboutByKeys", 6, IDC_ABOUT, Way::Keys, 0},
                                           Choice{"ExitByKeys", 8, IDCANCEL, Way::Keys, 0},
                                           Choice{"CaptureByMnemonic", 2, IDC_CAPTURE, Way::Mnemonic, 'S'},
                                           Choice{"AboutByMnemonic", 6, IDC_ABOUT, Way::Mnemonic, 'A'},
                                           Choice{"ExitByMnemonic", 8, IDCANCEL, Way::Mnemonic, 'X'},
                                           Choice{"ShowHideByClick", 0, IDC_HIDE, Way::Click, 0},
                                           Choice{"CaptureByClick", 2, IDC_CAPTURE, Way::Click, 0},
                                           Choice{"SaveByClick", 4, IDC_SAVE, Way::Click, 0},
                                           Choice{"AboutByClick", 6, IDC_ABOUT, Way::Click, 0},
                                           Choice{"ExitByClick", 8, IDCANCEL, Way::Click, 0}),
                         [](const ::testing::TestParamInfo<Choice>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TrayE2E, EscClosesThePopupAndChangesNothing) {
    const Outcome before = Observe(*m_app);
    ASSERT_NE(OpenPopup(), nullptr);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PopupClosed());
    ::Sleep(300);
    EXPECT_EQ(Observe(*m_app), before);
}

TEST_F(TrayE2E, DoubleClickTogglesAndSingleClickOrMoveDoNothing) {
    const POINT pt = TrayIconPoint();
    const std::string at = "mousemove " + std::to_string(pt.x) + " " + std::to_string(pt.y);
    const Outcome before = Observe(*m_app);
    XdoTool(at + " click 1");
    XdoTool("mousemove " + std::to_string(pt.x - 4) + " " + std::to_string(pt.y - 4));
    ::Sleep(500);
    EXPECT_EQ(Observe(*m_app), before);

    XdoTool(at + " click --repeat 2 --delay 80 1");
    EXPECT_TRUE(WaitFor([&] { return !m_app->Visible(); }));
    MoveCursor(300, 700);
    ::Sleep(600); // past the double-click time, so that the next two clicks are a pair of their own
    XdoTool(at + " click --repeat 2 --delay 80 1");
    EXPECT_TRUE(WaitFor([&] { return m_app->Visible(); }));
    MoveCursor(300, 700);
}

TEST_F(TrayE2E, CallbacksForOtherIdentifiersAreAnswered0) {
    EXPECT_EQ(::SendMessageA(m_hDlg, kTrayNotify, 999, WM_RBUTTONUP), 0);
    EXPECT_EQ(::SendMessageA(m_hDlg, kTrayNotify, 999, WM_LBUTTONDBLCLK), 0);
    EXPECT_EQ(::SendMessageA(m_hDlg, kTrayNotify, IDR_TRAYMENU, WM_MOUSEMOVE), 1);
    EXPECT_TRUE(m_app->Visible());
    EXPECT_EQ(FindPopup(m_app->Proc().Id()), nullptr);
}

TEST_F(TrayE2E, TrayExitRemovesTheIconAndEndsTheProgram) {
    ASSERT_NE(OpenPopup(), nullptr);
    PressKey('X');
    EXPECT_TRUE(m_app->Proc().WaitExit(5000));
    EXPECT_FALSE(TrayHasIcon(m_hDlg, IDR_TRAYMENU));
}

TEST_F(TrayE2E, IconComesBackWithItsMenuAfterTheTaskbarIsRecreated) {
    // What a new taskbar looks like to the program: its icon is gone, and the broadcast comes.
    ASSERT_TRUE(TrayDeleteRaw(m_hDlg, IDR_TRAYMENU));
    ASSERT_FALSE(TrayHasIcon(m_hDlg, IDR_TRAYMENU));
    ::PostMessageA(HWND_BROADCAST, ::RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    ASSERT_TRUE(WaitFor([&] { return TrayHasIcon(m_hDlg, IDR_TRAYMENU); }));
    ASSERT_NE(OpenPopup(), nullptr);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(PopupClosed());
}

} // namespace
} // namespace e2e
