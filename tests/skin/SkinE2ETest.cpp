// The real Quillet.exe: its five buttons on the screen show the skin strip's images (their unscaled corners
// compared with the strip bitmap itself), and a mouse press and release shows the pressed, then the focused
// image.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "E2e.h"
#include "SkinPixels.h"
#include "resource.h"

namespace {

constexpr int kButtonIds[] = {IDC_CAPTURE, IDC_SAVE, IDC_HIDE, IDC_ABOUT, IDCANCEL}; // left to right
const char* const kCaptions[] = {"抓图(&S)", "保存", "隐藏(&H)", "关于(&A)", "退出(&X)"};

RECT ClientOnScreen(HWND hWnd) {
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

Raster Grab(const RECT& rc) {
    const e2e::Image img = e2e::GrabScreen(rc);
    Raster r;
    r.cx = img.width;
    r.cy = img.height;
    for (DWORD p : img.pixels) {
        r.px.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
    return r;
}

// The skin strip as the main dialog's buttons take it: five images, borders of 5, 5, 5 and 4 pixels, which
// the button copies unscaled into its corners.
constexpr int kStripImages = 5;
constexpr int kTopBorder = 5;
constexpr int kBottomBorder = 5;
constexpr int kLeftBorder = 5;
constexpr int kRightBorder = 4;
// Strip images by state: normal 0, pressed 1, disabled 2, focused 3.
constexpr int kNormalImage = 0;
constexpr int kPressedImage = 1;
constexpr int kFocusedImage = 3;

// The skin bitmap itself, read straight from the resource.
const Raster& Strip() {
    static const Raster strip = [] {
        HBITMAP hStrip = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_BUTTON_SKIN));
        Raster r = ReadBitmap(hStrip);
        ::DeleteObject(hStrip);
        return r;
    }();
    return strip;
}

// The button's client area on the screen shows the corners of strip image `image` (no corner pixel of this
// skin has the key colour).
bool ShowsImage(HWND hButton, int image) {
    const Raster screen = Grab(ClientOnScreen(hButton));
    const Raster& strip = Strip();
    const int sw = strip.cx / kStripImages;
    if (screen.cx < kLeftBorder + kRightBorder || screen.cy < kTopBorder + kBottomBorder) {
        return false;
    }
    for (int y = 0; y < kTopBorder; ++y) {
        for (int x = 0; x < kLeftBorder; ++x) {
            if (screen.At(x, y) != strip.At(image * sw + x, y)) {
                return false;
            }
        }
    }
    for (int y = 0; y < kBottomBorder; ++y) {
        for (int x = 0; x < kRightBorder; ++x) {
            if (screen.At(screen.cx - kRightBorder + x, screen.cy - kBottomBorder + y) !=
                strip.At((image + 1) * sw - kRightBorder + x, strip.cy - kBottomBorder + y)) {
                return false;
            }
        }
    }
    return true;
}

HWND FocusOf(HWND hDlg) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(hDlg, nullptr), &info);
    return info.hwndFocus;
}

class SkinE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_app.Ready());
        m_hDlg = m_app.Dialog();
    }

    e2e::QuilletApp m_app;
    HWND m_hDlg = nullptr;
};

TEST_F(SkinE2E, MainDialogShowsFiveSkinnedButtonsWithTheirCaptions) {
    int lastLeft = -1;
    for (size_t i = 0; i < std::size(kButtonIds); ++i) {
        HWND hButton = ::GetDlgItem(m_hDlg, kButtonIds[i]);
        ASSERT_NE(hButton, nullptr) << i;
        EXPECT_EQ(e2e::WindowText(hButton), kCaptions[i]);
        EXPECT_EQ(::GetWindowLongA(hButton, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << i;
        const RECT rc = ClientOnScreen(hButton);
        EXPECT_GT(rc.left, lastLeft) << "buttons read Capture, Save, Hide, About, Exit";
        lastLeft = rc.left;
        EXPECT_TRUE(e2e::WaitFor([&] {
            return ShowsImage(hButton, FocusOf(m_hDlg) == hButton ? kFocusedImage : kNormalImage);
        })) << kCaptions[i];
        const Raster screen = Grab(rc);
        EXPECT_EQ(screen.At(0, 0), RGB(192, 192, 192)) << "the skin's silver corner";
        EXPECT_GT(screen.Count(RGB(0, 0, 0)), 0) << "a black caption";
    }
}

TEST_F(SkinE2E, PressAndReleaseShowPressedThenFocusedImage) {
    HWND hSave = ::GetDlgItem(m_hDlg, IDC_SAVE);
    ASSERT_NE(hSave, nullptr);
    const RECT rc = ClientOnScreen(hSave);
    e2e::MoveCursorAnew((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);

    e2e::MouseButton(MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(e2e::WaitFor([&] { return ShowsImage(hSave, kPressedImage); }));
    e2e::MouseButton(MOUSEEVENTF_LEFTUP);

    // With nothing picked yet, Save answers with a message box; once it is closed the focus is back.
    HWND hBox = nullptr;
    ASSERT_TRUE(e2e::WaitFor([&] {
        for (HWND h : e2e::TopLevelWindows(m_app.Proc().Id(), true)) {
            if (h != m_hDlg && ::GetWindow(h, GW_OWNER) == m_hDlg) {
                hBox = h;
            }
        }
        return hBox != nullptr;
    }));
    ::PostMessageA(hBox, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(e2e::WaitFor([&] { return FocusOf(m_hDlg) == hSave && ShowsImage(hSave, kFocusedImage); }));
}

} // namespace
