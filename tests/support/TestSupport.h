// Helpers shared by the test programs that run under Wine: counting live GDI objects for leak checks,
// reading memory and threads, moving the pointer, pressing keys and mouse buttons, waiting for a condition,
// and texts read through the "W" functions, whatever the code page of a test program.
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>

namespace testsupport {

// Live GDI objects of this process. Wine hands out small handle values and has no working
// GetGuiResources, so every handle value is asked; the scan suits Wine only.
int CountGdiObjects();
// Committed private memory of this process, region by region: Wine's PrivateUsage stays 0.
SIZE_T PrivateBytes();

// The ids of the threads process pid runs (empty when the system cannot say).
std::set<DWORD> ThreadsOf(DWORD pid);

// Polls until pred() holds or timeoutMs has passed; the last result.
bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs = 5000);

// Puts the pointer at (x, y) of the screen and waits until the system reports it there.
void MoveCursor(int x, int y);
// The same where the pointer may have been moved behind the system's back (xdotool, a hung window under it):
// it goes to (x, y) even when the system's record of it says it is there already.
void MoveCursorAnew(int x, int y);
// A key pressed and let go, as the keyboard gives it.
void PressKey(WORD vk);
// One mouse button event at the pointer: MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, ...
void MouseButton(DWORD flags);

// UTF-8, the encoding of the tests' own texts, and UTF-16, the system's.
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
// A window's text, read with GetWindowTextW (another process's too), in UTF-8.
std::string WindowTextUtf8(HWND hWnd);

} // namespace testsupport
