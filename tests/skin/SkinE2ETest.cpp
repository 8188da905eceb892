// The real Quillet.exe: its five buttons on the screen are the skinned buttons this process draws for the
// same caption, size and state, and a mouse press and release shows the pressed, then the focused image.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "E2e.h"
#include "SkinPixels.h"
#include "controls/CSkinButton.h"
#include "framework/Afx.h"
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

// This process's own skinned button of the same caption and size, drawn in itemState.
Raster Expected(const std::string& caption, const RECT& rc, UINT itemState) {
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    HWND hParent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
    HWND hButton = ::CreateWindowExA(0, "BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, cx, cy,
                                     hParent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    CClientDC dcScreen(nullptr);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(dcScreen, cx, cy);
    {
        CSkinButton button;
        button.SubclassWindow(hButton);
        button.SetSkin(IDB_BUTTON_SKIN, 5, 5, 5, 5, 4);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CScopedSelect select(dc, bmp);
        DRAWITEMSTRUCT dis{ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, itemState, hButton, dc, CRect(0, 0, cx, cy), 0};
        button.DrawItem(&dis);
    }
    ::DestroyWindow(hParent);
    return ReadBitmap(bmp);
}

bool Shows(HWND hButton, UINT itemState) {
    const RECT rc = ClientOnScreen(hButton);
    return Grab(rc) == Expected(e2e::WindowText(hButton), rc, itemState);
}

HWND FocusOf(HWND hDlg) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(hDlg, nullptr), &info);
    return info.hwndFocus;
}

void MouseButton(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    ::SendInput(1, &in, sizeof in);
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
        EXPECT_TRUE(e2e::WaitFor([&] { return Shows(hButton, FocusOf(m_hDlg) == hButton ? ODS_FOCUS : 0); }))
            << kCaptions[i];
        const Raster screen = Grab(rc);
        EXPECT_EQ(screen.At(0, 0), RGB(192, 192, 192)) << "the skin's silver corner";
        EXPECT_GT(screen.Count(RGB(0, 0, 0)), 0) << "a black caption";
    }
}

TEST_F(SkinE2E, PressAndReleaseShowPressedThenFocusedImage) {
    HWND hSave = ::GetDlgItem(m_hDlg, IDC_SAVE);
    ASSERT_NE(hSave, nullptr);
    const RECT rc = ClientOnScreen(hSave);
    e2e::MoveCursor((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);

    MouseButton(MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(e2e::WaitFor([&] { return Shows(hSave, ODS_FOCUS | ODS_SELECTED); }));
    MouseButton(MOUSEEVENTF_LEFTUP);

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
    EXPECT_TRUE(e2e::WaitFor([&] { return FocusOf(m_hDlg) == hSave && Shows(hSave, ODS_FOCUS); }));
}

} // namespace
