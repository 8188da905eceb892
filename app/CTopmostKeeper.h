// CTopmostKeeper: keeps a topmost window above the windows other programs show later, on screen as well as
// in the window manager's order. Some window systems (Wine's virtual desktop) draw a newly shown window over
// a topmost one although the order still has the topmost window first; taking the place again
// (not-topmost, then topmost) makes the screen follow the order. Nothing tells a program when another one
// shows a window, so the keeper looks at the foreground window a few times a second and takes the place
// again when it has changed to another program's window. Where the system keeps the order itself, this
// changes nothing: the window was first and stays first.
#pragma once

#include <windows.h>

class CTopmostKeeper {
public:
    CTopmostKeeper() = default;
    ~CTopmostKeeper();
    CTopmostKeeper(const CTopmostKeeper&) = delete;
    CTopmostKeeper& operator=(const CTopmostKeeper&) = delete;

    // Starts keeping hWnd (a topmost top-level window of this thread) in its place until Stop.
    void Keep(HWND hWnd);
    void Stop();

    static constexpr UINT kPeriodMs = 400;

private:
    static void CALLBACK OnTick(HWND hWnd, UINT, UINT_PTR, DWORD);
    void Check();
    // True when a visible window of another program lies above ours in the order and over it (a menu or
    // tooltip of its own, say): taking the place again would cover it.
    bool OtherProgramAbove() const;

    HWND m_hWnd = nullptr;
    HWND m_hLastForeground = nullptr;
    // The new window may reach the screen, or be raised there once more by its program, a while after it
    // took the foreground: take the place on every tick for two seconds.
    static constexpr int kChecksAfterChange = 5;
    int m_nChecksLeft = 0;
};
