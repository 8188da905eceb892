// The link label in windows of this process: error texts, fitting to the text, the underline, the colours
// read back from pixels, the hover state, the hand cursor and the tooltip.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "controls/CLinkLabel.h"
#include "framework/Afx.h"

struct LinkLabelProbe {
    static BOOL PointerOver(const CLinkLabel& l) { return l.m_bPointerOver; }
    static HCURSOR HandCursor(const CLinkLabel& l) { return l.m_hHandCursor; }
    static const CToolTipCtrl& Tip(const CLinkLabel& l) { return l.m_tipTarget; }
};

namespace {

const COLORREF kUnvisited = RGB(0, 0, 238);
const COLORREF kVisited = RGB(85, 26, 139);
const COLORREF kPaper = RGB(255, 255, 255);

struct ErrorCase {
    int code;
    const char* text;
};

const ErrorCase kErrors[] = {
    {0, "The operating system is out\nof memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied\naccess to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    {26, "A sharing violation occurred. "},
    {27, "The filename association is\nincomplete or invalid."},
    {28, "The DDE transaction could not\nbe completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
    {31, "There is no application associated\nwith the given filename extension."},
    {32, "The specified dynamic-link library was not found."},
    {4, "Unknown Error (4) occurred."},
    {-7, "Unknown Error (-7) occurred."},
};

TEST(LinkLabelErrors, EachCodeHasItsText) {
    for (const ErrorCase& c : kErrors) {
        EXPECT_EQ(CLinkLabel::OpenErrorText(c.code), c.text) << c.code;
    }
}

// A framework parent (so that colour requests are reflected to the label) with a white background.
class Host : public CWnd {
public:
    Host() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "LinkLabelTestHost";
        ::RegisterClassA(&wc);
        CreateEx(0, wc.lpszClassName, "host", WS_POPUP | WS_VISIBLE, 40, 40, 300, 120, nullptr, nullptr);
    }
    // A static child of the given style, text and rectangle, in the GUI font.
    HWND AddStatic(DWORD dwStyle, const char* text, int x, int y, int cx, int cy) {
        HWND h = ::CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | dwStyle, x, y, cx, cy, m_hWnd,
                                   reinterpret_cast<HMENU>(1000), ::GetModuleHandleA(nullptr), nullptr);
        ::SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return h;
    }
};

CRect RectInParent(HWND h) {
    CRect rc;
    ::GetWindowRect(h, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(h), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

SIZE GuiTextSize(const std::string& text) {
    CClientDC dc(nullptr);
    CScopedSelect select(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// A text exactly nWidth pixels wide in the GUI font, made of a few kinds of letter.
std::string TextOfWidth(int nWidth) {
    for (int m = 0; m < 8; ++m) {
        for (int i = 0; i < 30; ++i) {
            const std::string text = std::string(m, 'm') + std::string(i, 'i');
            if (!text.empty() && GuiTextSize(text).cx == nWidth) {
                return text;
            }
        }
    }
    return {};
}

struct FitCase {
    const char* name;
    DWORD style;
    RECT before;     // x, y, right, bottom in the parent
    int extraHeight; // the initial height above the text height
    RECT expected;   // with the text height added to the bottom
};

// The text is 41 pixels wide and h high; a rectangle 100 wide and h + 11 high.
const FitCase kFits[] = {
    {"CentredShrinksBy29EachSide", SS_CENTER, {10, 20, 110, 0}, 11, {39, 20, 81, 0}},
    {"RightKeepsTheRightEdge", SS_RIGHT, {10, 20, 110, 0}, 11, {69, 20, 110, 0}},
    {"LeftKeepsTheLeftEdge", SS_LEFT, {10, 20, 110, 0}, 11, {10, 20, 51, 0}},
    {"CentredImageShrinksBy5AtTopAndBottom",
     SS_CENTER | SS_CENTERIMAGE,
     {10, 20, 110, 0},
     11,
     {39, 25, 81, 1}},
};

class FitToText : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToText, TakesTheTextsSize) {
    const FitCase& c = GetParam();
    const std::string text = TextOfWidth(41);
    ASSERT_FALSE(text.empty());
    const int h = GuiTextSize(text).cy;
    Host host;
    HWND hStatic = host.AddStatic(c.style, text.c_str(), c.before.left, c.before.top,
                                  c.before.right - c.before.left, h + c.extraHeight);
    CLinkLabel label;
    ASSERT_TRUE(label.SubclassWindow(hStatic));
    const CRect rc = RectInParent(hStatic);
    EXPECT_EQ(rc.left, c.expected.left);
    EXPECT_EQ(rc.top, c.expected.top);
    EXPECT_EQ(rc.right, c.expected.right);
    // Without SS_CENTERIMAGE the height is the text's; with it, 11 - 2 * 5 pixels more.
    EXPECT_EQ(rc.Height(), h + c.expected.bottom);
}

INSTANTIATE_TEST_SUITE_P(Styles, FitToText, ::testing::ValuesIn(kFits),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// The label's window painted into a white memory bitmap, as rows of COLORREF.
struct Picture {
    int cx = 0;
    int cy = 0;
    std::vector<COLORREF> px;
    int Count(COLORREF cr) const {
        int n = 0;
        for (COLORREF p : px) {
            n += p == cr ? 1 : 0;
        }
        return n;
    }
    // The longest horizontal run of pixels that are not paper.
    int LongestInkRun() const {
        int best = 0;
        for (int y = 0; y < cy; ++y) {
            int run = 0;
            for (int x = 0; x < cx; ++x) {
                run = px[static_cast<size_t>(y) * cx + x] != kPaper ? run + 1 : 0;
                best = run > best ? run : best;
            }
        }
        return best;
    }
};

Picture Paint(HWND hWnd) {
    Picture pic;
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    pic.cx = rc.Width();
    pic.cy = rc.Height();
    CClientDC dcScreen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(dcScreen, pic.cx, pic.cy);
    {
        CScopedSelect select(dc, bmp);
        dc.FillSolidRect(0, 0, pic.cx, pic.cy, kPaper);
        ::SendMessageA(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.m_hDC), PRF_CLIENT);
        for (int y = 0; y < pic.cy; ++y) {
            for (int x = 0; x < pic.cx; ++x) {
                pic.px.push_back(dc.GetPixel(x, y));
            }
        }
    }
    return pic;
}

class LinkLabelTest : public ::testing::Test {
protected:
    void Attach(const char* text = "Mail me") {
        m_hStatic = m_host.AddStatic(SS_CENTER | SS_NOPREFIX, text, 20, 20, 200, 30);
        ASSERT_TRUE(m_label.SubclassWindow(m_hStatic));
    }
    // How many pixels of each of the three link colours the label shows.
    void ExpectShows(COLORREF cr) {
        const Picture pic = Paint(m_hStatic);
        for (COLORREF c : {kUnvisited, kVisited, ::GetSysColor(COLOR_HIGHLIGHT)}) {
            if (c == cr) {
                EXPECT_GT(pic.Count(c), 10) << std::hex << c;
            } else {
                EXPECT_EQ(pic.Count(c), 0) << std::hex << c;
            }
        }
    }
    // The pointer moved to (x, y) of the label's client area, on the screen.
    void PointAt(int x, int y) {
        POINT pt{x, y};
        ::ClientToScreen(m_hStatic, &pt);
        testsupport::MoveCursor(pt.x, pt.y);
    }
    // Messages are handled until pred() holds, for up to two seconds; the last result.
    static bool PumpUntil(const std::function<bool()>& pred) {
        return testsupport::WaitFor(
            [&] {
                MSG msg;
                while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    ::DispatchMessageA(&msg);
                }
                return pred();
            },
            2000);
    }
    bool Hovered() const { return LinkLabelProbe::PointerOver(m_label) != FALSE; }
    LOGFONTA LabelFont() const {
        LOGFONTA lf{};
        ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(m_hStatic, WM_GETFONT, 0, 0)), sizeof lf, &lf);
        return lf;
    }

    Host m_host;
    CLinkLabel m_label;
    HWND m_hStatic = nullptr;
};

TEST_F(LinkLabelTest, ColoursUnvisitedVisitedAndHover) {
    ASSERT_NE(::GetSysColor(COLOR_HIGHLIGHT), kUnvisited);
    Attach();
    ExpectShows(kUnvisited);

    PointAt(2, 2);
    ASSERT_TRUE(PumpUntil([&] { return Hovered(); }));
    ExpectShows(::GetSysColor(COLOR_HIGHLIGHT));
    PointAt(3, 2); // still inside: nothing changes
    EXPECT_FALSE(PumpUntil([&] { return !Hovered(); }));
    PointAt(-4, 2); // onto the dialog around it
    ASSERT_TRUE(PumpUntil([&] { return !Hovered(); }));
    ExpectShows(kUnvisited);

    m_label.SetVisitedState(TRUE);
    ExpectShows(kVisited);
    PointAt(2, 2);
    ASSERT_TRUE(PumpUntil([&] { return Hovered(); }));
    ExpectShows(::GetSysColor(COLOR_HIGHLIGHT));
    PointAt(2, 400); // straight off the dialog, onto another program's window
    ASSERT_TRUE(PumpUntil([&] { return !Hovered(); }));
    ExpectShows(kVisited);
}

TEST_F(LinkLabelTest, UnderlineOnAndOffAfterAttaching) {
    Attach();
    EXPECT_EQ(LabelFont().lfUnderline, TRUE);
    const int nWidth = GuiTextSize("Mail me").cx;
    EXPECT_GE(Paint(m_hStatic).LongestInkRun(), nWidth - 1);
    m_label.SetUnderlined(FALSE);
    EXPECT_EQ(LabelFont().lfUnderline, FALSE);
    EXPECT_LT(Paint(m_hStatic).LongestInkRun(), nWidth / 2);
    m_label.SetUnderlined(TRUE);
    EXPECT_EQ(LabelFont().lfUnderline, TRUE);
}

TEST_F(LinkLabelTest, UnderlineSetBeforeAttachingIsAppliedThen) {
    m_label.SetUnderlined(FALSE);
    Attach();
    EXPECT_EQ(LabelFont().lfUnderline, FALSE);
    EXPECT_LT(Paint(m_hStatic).LongestInkRun(), GuiTextSize("Mail me").cx / 2);
    // The rest of the font is the control's own.
    LOGFONTA gui{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    EXPECT_EQ(LabelFont().lfHeight, gui.lfHeight);
    EXPECT_STREQ(LabelFont().lfFaceName, gui.lfFaceName);
}

TEST_F(LinkLabelTest, TargetAndTextFillEachOther) {
    Attach("写信给我");
    EXPECT_EQ(LinkLabelProbe::Tip(m_label).GetText(&m_label, 1), "写信给我");
    EXPECT_TRUE(::GetWindowLongPtrA(m_hStatic, GWL_STYLE) & SS_NOTIFY);

    CLinkLabel second;
    second.SetLinkTarget("mailto:a@b.cn");
    HWND hEmpty = m_host.AddStatic(SS_LEFT, "", 20, 60, 200, 30);
    ASSERT_TRUE(second.SubclassWindow(hEmpty));
    char text[64] = {};
    ::GetWindowTextA(hEmpty, text, sizeof text);
    EXPECT_STREQ(text, "mailto:a@b.cn");
    EXPECT_EQ(RectInParent(hEmpty).Width(), GuiTextSize("mailto:a@b.cn").cx);
}

TEST_F(LinkLabelTest, NewTargetReachesTheTooltipAndRefitsTheLabel) {
    Attach("写信给我");
    const int nBefore = RectInParent(m_hStatic).Width();
    ::SetWindowTextA(m_hStatic, "Write to me, please");
    m_label.SetLinkTarget("mailto:linmo@quillet.cn");
    EXPECT_EQ(LinkLabelProbe::Tip(m_label).GetText(&m_label, 1), "mailto:linmo@quillet.cn");
    EXPECT_GT(RectInParent(m_hStatic).Width(), nBefore);
}

LRESULT CALLBACK RecordRelay(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
WNDPROC g_pfnTip = nullptr;
std::vector<LPARAM> g_relayed;

LRESULT CALLBACK RecordRelay(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TTM_RELAYEVENT) {
        g_relayed.push_back(lParam);
    }
    return ::CallWindowProcA(g_pfnTip, hWnd, message, wParam, lParam);
}

TEST_F(LinkLabelTest, EveryMessageIsRelayedToTheTooltipFirst) {
    Attach();
    HWND hTip = LinkLabelProbe::Tip(m_label).m_hWnd;
    ASSERT_NE(hTip, nullptr);
    g_relayed.clear();
    g_pfnTip = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hTip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordRelay)));
    MSG move{m_hStatic, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3), 0, {0, 0}};
    MSG key{m_hStatic, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    EXPECT_FALSE(m_label.PreTranslateMessage(&move));
    EXPECT_FALSE(m_label.PreTranslateMessage(&key));
    ::SetWindowLongPtrA(hTip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnTip));
    EXPECT_EQ(g_relayed,
              (std::vector<LPARAM>{reinterpret_cast<LPARAM>(&move), reinterpret_cast<LPARAM>(&key)}));
}

// Two cursors look the same: hot spot and both masks.
bool SameCursorImage(HCURSOR a, HCURSOR b) {
    ICONINFO ia{}, ib{};
    if (!::GetIconInfo(a, &ia) || !::GetIconInfo(b, &ib)) {
        return false;
    }
    const auto bits = [](HBITMAP h) {
        BITMAP bm{};
        ::GetObjectA(h, sizeof bm, &bm);
        std::vector<char> v(static_cast<size_t>(bm.bmWidthBytes) * bm.bmHeight);
        ::GetBitmapBits(h, static_cast<LONG>(v.size()), v.data());
        return v;
    };
    const bool same = ia.xHotspot == ib.xHotspot && ia.yHotspot == ib.yHotspot &&
                      bits(ia.hbmMask) == bits(ib.hbmMask) &&
                      (ia.hbmColor == nullptr) == (ib.hbmColor == nullptr) &&
                      (ia.hbmColor == nullptr || bits(ia.hbmColor) == bits(ib.hbmColor));
    for (HBITMAP h : {ia.hbmMask, ia.hbmColor, ib.hbmMask, ib.hbmColor}) {
        if (h != nullptr) {
            ::DeleteObject(h);
        }
    }
    return same;
}

TEST_F(LinkLabelTest, HandCursorFromTheHelpProgramElseTheSystems) {
    Attach();
    HCURSOR hHand = LinkLabelProbe::HandCursor(m_label);
    ASSERT_NE(hHand, nullptr);
    EXPECT_EQ(::SendMessageA(m_hStatic, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hStatic),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(::GetCursor(), hHand);

    char windows[MAX_PATH] = {};
    ::GetWindowsDirectoryA(windows, MAX_PATH);
    HMODULE hHelp = ::LoadLibraryA((std::string(windows) + "\\winhlp32.exe").c_str());
    HCURSOR hHelpHand = hHelp ? ::LoadCursorA(hHelp, MAKEINTRESOURCEA(106)) : nullptr;
    if (hHelpHand != nullptr) {
        EXPECT_TRUE(SameCursorImage(hHand, hHelpHand));
    } else {
        EXPECT_TRUE(SameCursorImage(hHand, ::LoadCursorA(nullptr, IDC_HAND)));
    }
    if (hHelp != nullptr) {
        ::FreeLibrary(hHelp);
    }
}

TEST_F(LinkLabelTest, AttachingAndPaintingLeaveNoGdiObjectBehind) {
    const auto cycle = [] {
        Host host;
        HWND h = host.AddStatic(SS_CENTER, "Mail me", 20, 20, 200, 30);
        CLinkLabel label;
        label.SubclassWindow(h);
        label.SetUnderlined(FALSE);
        ::SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        Paint(h);
        ::SendMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(-2, 2));
        host.DestroyWindow();
    };
    cycle();
    const int nBefore = testsupport::CountGdiObjects();
    for (int i = 0; i < 5; ++i) {
        cycle();
    }
    EXPECT_EQ(testsupport::CountGdiObjects(), nBefore);
}

} // namespace
