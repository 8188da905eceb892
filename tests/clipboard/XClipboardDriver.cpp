// The Windows side of x_clipboard_png.sh, which reads the clipboard as a Linux program would:
//   x_clipboard_driver capture FOLDER  starts a captioned target window and Quillet, captures the target with
//                                      F3, and writes the target's pixels as the screen shows them to
//                                      FOLDER\expected.ppm. Quillet and the target are left running, so that
//                                      Quillet owns the clipboard while the script reads it.
//   x_clipboard_driver close           closes Quillet as its Exit does and waits until it has ended, then
//                                      closes the target.
// Exit code 0 when all went as expected.
#include <windows.h>

#include <cstdio>
#include <string>

#include "E2e.h"
#include "res/resource.h"

using namespace e2e;

namespace {

constexpr char kTargetTitle[] = "XClipParent";
constexpr char kTargetClass[] = "QuilletE2ETarget";

// Binary PPM (P6): the plainest format ImageMagick reads, written here without any image code of Quillet's.
bool WritePpm(const std::string& path, const Image& image) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
    for (DWORD p : image.pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, f);
    }
    return std::fclose(f) == 0;
}

int Capture(const std::string& folder) {
    // Both are left running on purpose when this program ends: the objects are never destroyed.
    auto* target =
        new Process("\"" + BinDir() + "e2e_target.exe\" parent " + kTargetTitle + " 20 20 280 160");
    HWND hTarget = nullptr;
    if (!WaitFor([&] { return (hTarget = FindTopLevel(target->Id(), nullptr, kTargetTitle)) != nullptr; },
                 30000)) {
        std::fprintf(stderr, "no target window\n");
        return 1;
    }
    auto* quillet = new QuilletApp();
    if (!quillet->Ready() || !quillet->StartHunt()) {
        std::fprintf(stderr, "Quillet did not start a hunt\n");
        return 1;
    }
    // The target's own client area, away from its button and edit field.
    const RECT rc = WindowRect(hTarget);
    MoveCursor(rc.right - 20, rc.bottom - 15);
    ::Sleep(800);
    PressKey(VK_F3);
    if (!WaitFor([&] { return quillet->Visible() && quillet->Hint() != kHintHunting; }) ||
        quillet->Hint() != kHintCopied) {
        std::fprintf(stderr, "F3 did not copy\n");
        return 1;
    }
    // The pixels as the screen shows them once F3 has erased the frame, with the dialog out of the way:
    // during the hunt every tick frames the window under the pointer again.
    MoveCursor(300, 700);
    quillet->Command(IDC_HIDE);
    WaitFor([&] { return !quillet->Visible(); });
    WaitForSteadyScreen(rc);
    const Image expected = GrabScreen(rc);
    quillet->Command(IDC_HIDE);
    WaitFor([&] { return quillet->Visible(); });
    if (!WritePpm(folder + "\\expected.ppm", expected)) {
        std::fprintf(stderr, "cannot write %s\\expected.ppm\n", folder.c_str());
        return 1;
    }
    std::printf("captured %d x %d\n", expected.width, expected.height);
    return 0;
}

int Close() {
    int result = 0;
    if (HWND hDlg = ::FindWindowA("#32770", "Quillet")) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(hDlg, &pid);
        HANDLE hProcess = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
        ::PostMessageA(hDlg, WM_CLOSE, 0, 0);
        if (hProcess == nullptr || ::WaitForSingleObject(hProcess, 10000) != WAIT_OBJECT_0) {
            std::fprintf(stderr, "Quillet did not end\n");
            result = 1;
        }
        if (hProcess != nullptr) {
            ::CloseHandle(hProcess);
        }
    }
    if (HWND hTarget = ::FindWindowA(kTargetClass, kTargetTitle)) {
        ::PostMessageA(hTarget, WM_CLOSE, 0, 0);
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "capture" && argc > 2) {
        return Capture(argv[2]);
    }
    if (mode == "close") {
        return Close();
    }
    std::fprintf(stderr, "usage: x_clipboard_driver capture FOLDER | close\n");
    return 2;
}
