// The notification-area icon of the real Quillet.exe, clicked at on the screen: its tooltip, its popup as
// drawn on the screen, the commands chosen from it in every way, the double click, the callback answers
// and the icon's return after a taskbar restart.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "E2e.h"
#include "menu/VeltMenu.h"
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

// The tray popup as this process draws it: the same menu resource, pictures and style.
class ReferenceMenu {
public:
    ReferenceMenu() {
        m_menu.LoadMenu(IDR_TRAYMENU);
        VeltMenu::s_drawModeUnthemed = VeltMenu::DrawModeXp;
        VeltMenu::s_drawModeThemed = VeltMenu::DrawModeXp;
        m_pPopup = m_menu.GetSubMenu(0);
        const UINT toolbar = IDR_TRAYTOOLBAR;
        m_pPopup->LoadToolbars(&toolbar, 1);
        ::SetMenuDefaultItem(m_pPopup->m_hMenu, 0, TRUE);
        int top = 0;
        for (int i = 0; i < Count(); ++i) {
            MEASUREITEMSTRUCT mis{};
            mis.CtlType = ODT_MENU;
            mis.itemID = ::GetMenuItemID(m_pPopup->m_hMenu, i);
            mis.itemData = ItemData(i);
            m_pPopup->MeasureItem(&mis);
            m_tops.push_back(top);
            m_heights.push_back(static_cast<int>(mis.itemHeight));
            top += static_cast<int>(mis.itemHeight);
        }
    }

    int Count() const { return ::GetMenuItemCount(m_pPopup->m_hMenu); }
    int ImageIndex(int i) const { return m_pPopup->m_items[static_cast<size_t>(i)]->m_imageIndex; }
    int Top(int i) const { return m_tops[static_cast<size_t>(i)]; }
    int Height(int i) const { return m_heights[static_cast<size_t>(i)]; }

    // Row i drawn width pixels wide into a memory DC, as the system asks for it.
    Image DrawRow(int i, int width, UINT state) {
        const int height = Height(i);
        HDC hScreen = ::GetDC(nullptr);
        HDC hMem = ::CreateCompatibleDC(hScreen);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, width, height);
        HGDIOBJ old = ::SelectObject(hMem, hBitmap);
        // The system draws menus with the menu font selected.
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
        ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
        HFONT hFont = ::CreateFontIndirectA(&metrics.lfMenuFont);
        HGDIOBJ oldFont = ::SelectObject(hMem, hFont);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = ::GetMenuItemID(m_pPopup->m_hMenu, i);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        dis.hwndItem = reinterpret_cast<HWND>(m_pPopup->m_hMenu);
        dis.hDC = hMem;
        dis.rcItem = RECT{0, 0, width, height};
        dis.itemData = ItemData(i);
        m_pPopup->DrawItem(&dis);
        ::SelectObject(hMem, oldFont);
        ::DeleteObject(hFont);
        ::SelectObject(hMem, old);
        Image img = ReadBitmap(hBitmap);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMem);
        ::ReleaseDC(nullptr, hScreen);
        return img;
    }

private:
    ULONG_PTR ItemData(int i) const {
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_DATA;
        ::GetMenuItemInfoA(m_pPopup->m_hMenu, static_cast<UINT>(i), TRUE, &mii);
        return mii.dwItemData;
    }

    VeltMenu m_menu;
    VeltMenu* m_pPopup = nullptr;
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
        WaitFor([&] { return (hPopup = FindPopup(m_app->Proc().Id())) != nullptr; });
        if (hPopup != nullptr) {
            // Away from the popup, so that no row is under the pointer, and no icon tooltip left over it.
            MoveCursor(300, 300);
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

    ReferenceMenu menu;
    ASSERT_EQ(menu.Count(), 9);
    for (int i = 0; i < 9; i += 2) {
        ASSERT_GE(menu.ImageIndex(i), 0) << "a picture for row " << i;
    }
    // The rows lie inside the popup's margin, the same on every side.
    const int margin = (rc.bottom - rc.top - menu.Top(8) - menu.Height(8)) / 2;
    ASSERT_GE(margin, 0);
    const int width = rc.right - rc.left - 2 * margin;
    for (int i = 0; i < 9; ++i) {
        const Image drawn = menu.DrawRow(i, width, 0);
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
    ReferenceMenu menu;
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
