// The clipboard's PNG on a 1000 x 700 window of text and a list, and on the whole desktop with that window on
// it. Round by round in one run, medians of:
//   copy    the window's image copied as F3 copies it (the baseline of F3),
//   keep    those pixels read for the PNG into the block the last capture's left: all that F3 adds
//           (F3 does not encode),
//   24-bit  the bitmap converted to 24-bit rows in fresh memory, as a program pasting the bitmap has it
//           converted, and as the first capture keeps its pixels,
//   render  the PNG rendered as a program's request for it renders it (COM, the encoder, the block),
// and the PNG's size against the 24-bit BMP file's.
// Run on demand: wine png_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "save/CBmpLayout.h"
#include "save/CPngEncoder.h"
#include "capture/CWindowImageDC.h"
#include "bench/BenchClock.h"

using bench::Median;
using bench::Now;
using bench::Seconds;

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 700;

// A document-like window: a caption, an edit field full of text, and a list.
HWND MakeWindow() {
    HINSTANCE hInstance = ::GetModuleHandleA(nullptr);
    HWND hWnd =
        ::CreateWindowExA(0, "#32770", "PNG bench: a window of text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                          10, kWidth, kHeight, nullptr, nullptr, hInstance, nullptr);
    std::string text;
    for (int line = 1; line <= 60; ++line) {
        text += "Line " + std::to_string(line) +
                ": the quick brown fox jumps over the lazy dog, 0123456789, while the window is copied.\r\n";
    }
    ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", text.c_str(),
                      WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, 10, 10, 640, 640, hWnd, nullptr,
                      hInstance, nullptr);
    HWND hList = ::CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 660,
                                   10, 310, 640, hWnd, nullptr, hInstance, nullptr);
    for (int item = 1; item <= 60; ++item) {
        ::SendMessageA(hList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(("Item " + std::to_string(item) + " of the list").c_str()));
    }
    return hWnd;
}

void Pump(DWORD ms) {
    const DWORD end = ::GetTickCount() + ms;
    while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
}

bool Measure(const char* name, HWND hWnd, int rounds) {
    std::vector<double> copy, keep, dib, render;
    CPixelRows kept;
    SIZE_T pngBytes = 0;
    int width = 0;
    int height = 0;
    for (int i = 0; i < rounds; ++i) {
        CBitmap bitmap;
        const LARGE_INTEGER t0 = Now();
        if (!CWindowImageDC(hWnd).CopyImage(bitmap)) {
            std::fprintf(stderr, "%s: no copy\n", name);
            return false;
        }
        const LARGE_INTEGER t1 = Now();
        const BOOL bKept = kept.ReadFrom(bitmap);
        const LARGE_INTEGER t2 = Now();
        CPixelRows fresh;
        const bool converted = fresh.ReadFrom(bitmap) != FALSE;
        const LARGE_INTEGER t3 = Now();
        HGLOBAL hPng = CPngEncoder::Encode(kept);
        const LARGE_INTEGER t4 = Now();
        if (!bKept || !converted || hPng == nullptr) {
            std::fprintf(stderr, "%s: keep, 24-bit or render failed\n", name);
            return false;
        }
        pngBytes = ::GlobalSize(hPng);
        ::GlobalFree(hPng);
        BITMAP bm{};
        bitmap.GetBitmap(&bm);
        width = bm.bmWidth;
        height = bm.bmHeight;
        copy.push_back(Seconds(t0, t1));
        keep.push_back(Seconds(t1, t2));
        dib.push_back(Seconds(t2, t3));
        render.push_back(Seconds(t3, t4));
    }
    CBmpLayout bmp;
    bmp.Compute(width, height, 24);
    const double copyMs = Median(copy) * 1000;
    const double keepMs = Median(keep) * 1000;
    const double dibMs = Median(dib) * 1000;
    const double renderMs = Median(render) * 1000;
    std::printf("%s, %d x %d, median of %d rounds\n", name, width, height, rounds);
    std::printf("  copy (F3's baseline)   %8.2f ms\n", copyMs);
    std::printf("  keep for the PNG       %8.2f ms   keep / copy     %6.3f\n", keepMs, keepMs / copyMs);
    std::printf("  24-bit conversion      %8.2f ms\n", dibMs);
    std::printf("  render the PNG         %8.2f ms   render / 24-bit %6.2f\n", renderMs, renderMs / dibMs);
    std::printf("  PNG %zu bytes, BMP %u bytes: PNG / BMP %.3f\n", static_cast<size_t>(pngBytes),
                bmp.m_nFileSize, static_cast<double>(pngBytes) / bmp.m_nFileSize);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    HWND hWnd = MakeWindow();
    Pump(1500);
    const bool ok =
        Measure("1000 x 700 window", hWnd, rounds) && Measure("desktop", ::GetDesktopWindow(), rounds);
    ::DestroyWindow(hWnd);
    return ok ? 0 : 1;
}
