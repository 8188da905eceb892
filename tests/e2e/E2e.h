// Helpers for driving the real Quillet.exe from another process: start programs, find their windows,
// move the pointer, press keys, and read the screen and the clipboard.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

// A started process, ended (if still running) when the object goes.
class Process {
public:
    explicit Process(const std::string& commandLine);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return m_pi.hProcess != nullptr; }
    DWORD Id() const { return m_pi.dwProcessId; }
    // Waits for the end; false on timeout.
    bool WaitExit(DWORD timeoutMs, DWORD* pExitCode = nullptr);
    void Kill();

private:
    PROCESS_INFORMATION m_pi{};
};

// The folder of the running test program, where Quillet.exe and the helper programs are built.
std::string BinDir();

// Polls until pred() holds or timeoutMs has passed; the last result.
bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs = 5000);

// The first top-level window of process pid with this class (null: any) and title (null: any).
HWND FindTopLevel(DWORD pid, const char* cls, const char* title);
std::vector<HWND> TopLevelWindows(DWORD pid, bool visibleOnly);

std::string WindowText(HWND hWnd);
RECT WindowRect(HWND hWnd);

void MoveCursor(int x, int y);
void PressKey(WORD vk);

// An image as 0x00RRGGBB pixels, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
    DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Image GrabScreen(const RECT& rc);
Image ReadBitmap(HBITMAP hBitmap);
// The clipboard's CF_BITMAP, if any (width 0 otherwise).
Image ReadClipboardBitmap();
void ClearClipboard();

// How many pixels on the outer two rows/columns of rc (screen coordinates) are black.
int BlackEdgePixels(const RECT& rc);
int EdgePixelCount(const RECT& rc);

} // namespace e2e
