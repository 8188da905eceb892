// CWindowImageDC on a window of this process. A layered window's picture, given to the system whole
// (UpdateLayeredWindow), is not in its window DC here: a copy from there comes back black, as a window
// drawn by the graphics card does on Windows, while the screen shows it; the image is then taken from the
// screen.
#include <gtest/gtest.h>

#include <vector>

#include "tests/e2e/E2e.h"
#include "app/CWindowImageDC.h"

using namespace e2e;

namespace {

constexpr DWORD kColour = 0xC04040;

class WindowImage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "WindowImageTest";
        ::RegisterClassA(&wc);
    }
    void TearDown() override {
        if (m_hWnd != nullptr) {
            ::DestroyWindow(m_hWnd);
        }
    }

    HWND Create(DWORD dwExStyle, const RECT& rc) {
        m_hWnd = ::CreateWindowExA(dwExStyle | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "WindowImageTest", "",
                                   WS_POPUP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, nullptr,
                                   nullptr, ::GetModuleHandleA(nullptr), nullptr);
        return m_hWnd;
    }
    static void Pump() {
        MSG msg;
        for (int i = 0; i < 25; ++i) {
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::DispatchMessageA(&msg);
            }
            ::Sleep(20);
        }
    }
    // A plain copy of the window DC, and CWindowImageDC's.
    static Image FromWindowDC(HWND hWnd) {
        const RECT rc = WindowRect(hWnd);
        HDC hdc = ::GetWindowDC(hWnd);
        HDC hMem = ::CreateCompatibleDC(hdc);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hdc, rc.right - rc.left, rc.bottom - rc.top);
        HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
        ::BitBlt(hMem, 0, 0, rc.right - rc.left, rc.bottom - rc.top, hdc, 0, 0, SRCCOPY);
        ::SelectObject(hMem, hOld);
        Image image = ReadBitmap(hBitmap);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMem);
        ::ReleaseDC(hWnd, hdc);
        return image;
    }
    static Image FromImageDC(HWND hWnd) {
        CBitmap bitmap;
        EXPECT_TRUE(CWindowImageDC(hWnd).CopyImage(bitmap));
        return ReadBitmap(bitmap);
    }

    HWND m_hWnd = nullptr;
};

TEST_F(WindowImage, ALayeredWindowThatCopiesBlackIsTakenFromTheScreen) {
    const RECT rc{700, 40, 900, 160};
    HWND hWnd = Create(WS_EX_LAYERED, rc);
    ASSERT_NE(hWnd, nullptr);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    // One colour with a white block off the middle, so that a shifted copy does not compare equal.
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hDib = ::CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(hDib, nullptr);
    auto* pixels = static_cast<DWORD*>(pBits);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool marker = y >= h / 3 && y < h / 3 + 8 && x >= w / 4 && x < w / 4 + 16;
            pixels[y * w + x] = marker ? 0xFFFFFFFFu : 0xFF000000u | kColour;
        }
    }
    HGDIOBJ hOld = ::SelectObject(hMem, hDib);
    POINT ptDst{rc.left, rc.top};
    POINT ptSrc{0, 0};
    SIZE size{w, h};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    EXPECT_TRUE(::UpdateLayeredWindow(hWnd, hScreen, &ptDst, &size, hMem, &ptSrc, 0, &blend, ULW_ALPHA));
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hDib);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    Pump();
    ASSERT_TRUE(WaitFor([&] { return GrabScreen(rc).At(0, 0) == kColour; }));

    const Image plain = FromWindowDC(hWnd);
    ASSERT_TRUE(plain.pixels == std::vector<DWORD>(plain.pixels.size(), 0)) << "the window DC copies black";
    const Image screen = GrabScreen(rc);
    const Image image = FromImageDC(hWnd);
    EXPECT_EQ(image.width, w);
    EXPECT_EQ(image.height, h);
    EXPECT_TRUE(image.pixels == screen.pixels);
}

} // namespace
