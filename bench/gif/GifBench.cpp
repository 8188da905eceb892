// Loading the About animation with LoadFromGlobal against decoding its nine frame streams, cut beforehand,
// with the picture loader alone (the floor for any loader that decodes each frame once), in one run and
// interleaved round by round; then the CPU time the playback thread takes per second of animation.
// Run on demand: wine gif_bench.exe [rounds] [seconds of playback]
#include <windows.h>

#include <olectl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/BenchClock.h"
#include "controls/CGifPicture.h"
#include "resource.h"

struct GifPictureProbe {
    static HANDLE Thread(const CGifPicture& gif) { return gif.m_hPlayThread; }
};

using bench::Median;
using bench::Now;
using bench::Seconds;

namespace {

HGLOBAL CopyToGlobal(const uint8_t* pData, size_t nSize) {
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    std::memcpy(::GlobalLock(hBlock), pData, nSize);
    ::GlobalUnlock(hBlock);
    return hBlock;
}

// The decoding that LoadFromGlobal does for each frame, without the walk, the cut or the canvas.
double DecodeAlone(const std::vector<HGLOBAL>& streams, const std::vector<DWORD>& sizes) {
    std::vector<IPicture*> pictures;
    const LARGE_INTEGER start = Now();
    for (size_t i = 0; i < streams.size(); ++i) {
        IStream* pStream = nullptr;
        IPicture* pPicture = nullptr;
        if (SUCCEEDED(::CreateStreamOnHGlobal(streams[i], FALSE, &pStream))) {
            if (SUCCEEDED(::OleLoadPicture(pStream, static_cast<LONG>(sizes[i]), FALSE, IID_IPicture,
                                           reinterpret_cast<void**>(&pPicture)))) {
                pictures.push_back(pPicture);
            }
            pStream->Release();
        }
    }
    for (IPicture* pPicture : pictures) {
        pPicture->Release();
    }
    const double seconds = Seconds(start, Now());
    if (pictures.size() != streams.size()) {
        std::printf("a frame stream failed to decode\n");
        std::exit(1);
    }
    return seconds;
}

double ThreadCpuSeconds(HANDLE hThread) {
    FILETIME created, exited, kernel, user;
    ::GetThreadTimes(hThread, &created, &exited, &kernel, &user);
    const auto ticks = [](FILETIME ft) {
        return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
}

} // namespace

int main(int argc, char** argv) {
    const int nRounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "GifBenchParent";
    ::RegisterClassA(&wc);
    HWND hParent = ::CreateWindowExA(0, wc.lpszClassName, "GIF", WS_POPUP | WS_VISIBLE, 100, 100, 200, 120,
                                     nullptr, nullptr, wc.hInstance, nullptr);
    HWND hStatic = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 45, 13, hParent, nullptr,
                                     wc.hInstance, nullptr);
    CGifPicture gif;
    gif.SubclassWindow(hStatic);

    HRSRC hResource = ::FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_GIF_ANIMATION), "GIF");
    const auto* pData = static_cast<const uint8_t*>(::LockResource(::LoadResource(nullptr, hResource)));
    const DWORD dwSize = ::SizeofResource(nullptr, hResource);
    HGLOBAL hWhole = CopyToGlobal(pData, dwSize);

    std::vector<HGLOBAL> streams;
    std::vector<DWORD> sizes;
    CGifStream cutter;
    cutter.Attach(pData, dwSize);
    cutter.ResetReadOffset();
    GifFrameCut cut;
    while (cutter.ExtractFrame(&cut)) {
        std::vector<uint8_t> stream(cutter.FrameStreamLength(cut));
        cutter.CopyFrameStream(cut, stream.data());
        streams.push_back(CopyToGlobal(stream.data(), stream.size()));
        sizes.push_back(static_cast<DWORD>(stream.size()));
    }

    // Warm-up: the loader's one-time start-up belongs to neither side.
    gif.LoadFromGlobal(hWhole, dwSize);
    DecodeAlone(streams, sizes);

    std::vector<double> loads, decodes, ratios;
    for (int i = 0; i < nRounds; ++i) {
        const LARGE_INTEGER start = Now();
        if (!gif.LoadFromGlobal(hWhole, dwSize)) {
            std::printf("LoadFromGlobal failed\n");
            return 1;
        }
        loads.push_back(Seconds(start, Now()));
        decodes.push_back(DecodeAlone(streams, sizes));
        ratios.push_back(loads.back() / decodes.back());
    }
    double nLoadTotal = 0, nDecodeTotal = 0;
    for (int i = 0; i < nRounds; ++i) {
        nLoadTotal += loads[i];
        nDecodeTotal += decodes[i];
    }
    std::printf("frames: %zu, rounds: %d\n", streams.size(), nRounds);
    std::printf("LoadFromGlobal (walk, cut, decode, canvas; clearing the previous load): median %.3f ms\n",
                Median(loads) * 1e3);
    std::printf("picture loader alone on the pre-cut streams (decode, release):        median %.3f ms\n",
                Median(decodes) * 1e3);
    std::printf("ratio: %.3f over all rounds, %.3f median per round (target: at most 1.10)\n",
                nLoadTotal / nDecodeTotal, Median(ratios));

    // Playback: the thread's own CPU time while the animation runs, this thread serving its paints.
    const DWORD dwPlayMs = static_cast<DWORD>(argc > 2 ? std::max(1, std::atoi(argv[2])) : 10) * 1000;
    gif.SetBackground(RGB(160, 180, 220));
    gif.Play();
    const LARGE_INTEGER playStart = Now();
    for (const DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < dwPlayMs;) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageA(&msg);
        }
    }
    const double cpu = ThreadCpuSeconds(GifPictureProbe::Thread(gif));
    const double wall = Seconds(playStart, Now());
    // Thread times come in clock ticks (10 ms under Wine): no tick at all bounds the use from above.
    const double tick = 0.010;
    std::printf(
        "playback thread: %.0f ms CPU in %.2f s of animation = %s%.3f%% of a core (target: under 1%%)\n",
        cpu * 1e3, wall, cpu > 0 ? "" : "under ", 100.0 * std::max(cpu, tick) / wall);

    ::DestroyWindow(hParent);
    for (HGLOBAL hBlock : streams) {
        ::GlobalFree(hBlock);
    }
    ::GlobalFree(hWhole);
    return 0;
}
