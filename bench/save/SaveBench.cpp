// Saving a 2560 x 1440 window image as the Save command does (conversion to rows of the display's depth,
// temporary file, move into place) against writing the same number of bytes from memory with one WriteFile
// (create, write, close), interleaved round by round in one run. Reports the medians and their ratio.
// Run on demand: wine save_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "save/CBmpFileWriter.h"
#include "save/CBmpLayout.h"

namespace {

constexpr int kWidth = 2560;
constexpr int kHeight = 1440;

// A screen-compatible bitmap with bands of colour, as a window image would be.
HBITMAP MakeWindowImage() {
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, kWidth, kHeight);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    for (int y = 0; y < kHeight; y += 16) {
        HBRUSH hBrush = ::CreateSolidBrush(RGB(y % 256, (y * 3) % 256, (y * 7) % 256));
        const RECT rc = {0, y, kWidth, y + 16};
        ::FillRect(hMem, &rc, hBrush);
        ::DeleteObject(hBrush);
    }
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    return hBitmap;
}

bool WriteAtOnce(const std::string& path, const std::vector<char>& bytes) {
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok = ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    ::CloseHandle(h);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int bitCount = CBmpFileWriter::DisplayBitCount();
    CBmpLayout layout;
    if (!layout.Compute(kWidth, kHeight, bitCount)) {
        std::fprintf(stderr, "no layout for %d bits per pixel\n", bitCount);
        return 1;
    }
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string savePath = std::string(temp) + "quillet-save-bench.bmp";
    const std::string rawPath = std::string(temp) + "quillet-save-bench.raw";
    HBITMAP hBitmap = MakeWindowImage();
    const std::vector<char> bytes(layout.m_nFileSize, 'x');

    std::vector<double> save;
    std::vector<double> raw;
    for (int i = 0; i < rounds; ++i) {
        LARGE_INTEGER t0 = bench::Now();
        if (!CBmpFileWriter::Write(hBitmap, savePath, bitCount)) {
            std::fprintf(stderr, "save failed\n");
            return 1;
        }
        LARGE_INTEGER t1 = bench::Now();
        if (!WriteAtOnce(rawPath, bytes)) {
            std::fprintf(stderr, "write failed\n");
            return 1;
        }
        LARGE_INTEGER t2 = bench::Now();
        save.push_back(bench::Seconds(t0, t1));
        raw.push_back(bench::Seconds(t1, t2));
    }
    ::DeleteObject(hBitmap);
    ::DeleteFileA(savePath.c_str());
    ::DeleteFileA(rawPath.c_str());

    const double saveMs = bench::Median(save) * 1000;
    const double rawMs = bench::Median(raw) * 1000;
    std::printf("%d x %d at %d bits per pixel, %u bytes, median of %d rounds\n", kWidth, kHeight, bitCount,
                layout.m_nFileSize, rounds);
    std::printf("SaveBitmapFile        %8.2f ms\n", saveMs);
    std::printf("one WriteFile         %8.2f ms\n", rawMs);
    std::printf("ratio                 %8.2f (target at most 2.0)\n", saveMs / rawMs);
    return 0;
}
