// Start-up of Quillet.exe against a bare dialog program, in turns in the same run: the time from process
// creation to a visible dialog on the screen (its background drawn), and the memory the process holds a
// moment after that. Run on demand:
//   startup_bench [QUILLET_EXE [BARE_EXE [ROUNDS]]]   (default: the programs beside it, 9 rounds)
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BenchFiles.h"

namespace {

struct Found {
    DWORD pid;
    HWND hWnd;
};

BOOL CALLBACK FindVisibleDialog(HWND hWnd, LPARAM lParam) {
    auto* f = reinterpret_cast<Found*>(lParam);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    char cls[16] = {};
    ::GetClassNameA(hWnd, cls, sizeof cls);
    if (pid == f->pid && ::IsWindowVisible(hWnd) && ::lstrcmpA(cls, "#32770") == 0) {
        f->hWnd = hWnd;
        return FALSE;
    }
    return TRUE;
}

// The colour of the screen at the dialog's client point (4, 4), for "the dialog has been drawn".
COLORREF ClientPixel(HWND hWnd) {
    POINT pt{4, 4};
    ::ClientToScreen(hWnd, &pt);
    HDC hdc = ::GetDC(nullptr);
    const COLORREF cr = ::GetPixel(hdc, pt.x, pt.y);
    ::ReleaseDC(nullptr, hdc);
    return cr;
}

struct Sample {
    double seconds = 0;
    double workingSetMiB = 0;
    double privateMiB = 0;
};

bool RunOnce(const std::string& exe, Sample& sample) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string cmd = "\"" + exe + "\"";
    const LARGE_INTEGER start = bench::Now();
    if (!::CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "cannot start %s\n", exe.c_str());
        return false;
    }
    Found f{pi.dwProcessId, nullptr};
    const COLORREF desktop = ::GetSysColor(COLOR_DESKTOP);
    bool shown = false;
    for (int i = 0; i < 20000 && !shown; ++i) {
        if (f.hWnd == nullptr) {
            ::EnumWindows(FindVisibleDialog, reinterpret_cast<LPARAM>(&f));
        }
        shown = f.hWnd != nullptr && ClientPixel(f.hWnd) != desktop;
        if (!shown) {
            ::Sleep(1);
        }
    }
    sample.seconds = bench::Seconds(start, bench::Now());
    ::Sleep(1000); // let start-up work that follows the first paint settle
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    ::GetProcessMemoryInfo(pi.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc);
    sample.workingSetMiB = static_cast<double>(pmc.WorkingSetSize) / (1024.0 * 1024.0);
    sample.privateMiB = static_cast<double>(pmc.PrivateUsage) / (1024.0 * 1024.0);
    if (f.hWnd != nullptr) {
        ::PostMessageA(f.hWnd, WM_COMMAND, IDCANCEL, 0);
    }
    if (::WaitForSingleObject(pi.hProcess, 5000) != WAIT_OBJECT_0) {
        ::TerminateProcess(pi.hProcess, 1);
        ::WaitForSingleObject(pi.hProcess, 5000);
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return shown;
}

} // namespace

int main(int argc, char** argv) {
    const std::string quillet = argc > 1 ? argv[1] : bench::BesideMe("Quillet.exe");
    const std::string bare = argc > 2 ? argv[2] : bench::BesideMe("bare_dialog.exe");
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 9;
    std::vector<double> qTime, bTime, qSet, bSet, qPriv, bPriv;
    for (int r = 0; r < rounds; ++r) {
        Sample q, b;
        if (!RunOnce(bare, b) || !RunOnce(quillet, q)) {
            std::fprintf(stderr, "round %d: a dialog did not show\n", r);
            return 1;
        }
        qTime.push_back(q.seconds);
        bTime.push_back(b.seconds);
        qSet.push_back(q.workingSetMiB);
        bSet.push_back(b.workingSetMiB);
        qPriv.push_back(q.privateMiB);
        bPriv.push_back(b.privateMiB);
    }
    const double qt = bench::Median(qTime), bt = bench::Median(bTime);
    std::printf("medians of %d rounds\n", rounds);
    std::printf("time to visible dialog: Quillet %.0f ms, bare dialog %.0f ms, ratio %.2f (goal <= 1.20)\n",
                qt * 1000, bt * 1000, qt / bt);
    std::printf("working set after start: Quillet %.1f MiB, bare dialog %.1f MiB, %+.1f MiB (goal <= +2.0)\n",
                bench::Median(qSet), bench::Median(bSet), bench::Median(qSet) - bench::Median(bSet));
    std::printf("private bytes after start: Quillet %.1f MiB, bare dialog %.1f MiB, %+.1f MiB\n",
                bench::Median(qPriv), bench::Median(bPriv), bench::Median(qPriv) - bench::Median(bPriv));
    return 0;
}
