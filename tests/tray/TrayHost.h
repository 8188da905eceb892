// TrayHost: the window a test's tray icon reports to, standing in for the main dialog: it is the
// application's main window, records the commands it gets and the menu items it is asked to draw, and
// runs a test's action whenever a popup menu it owns waits for input. Also: pumping messages.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "framework/CWnd.h"

class TrayHost : public CWnd {
public:
    TrayHost();
    ~TrayHost() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

    std::vector<UINT> m_commands;
    int m_nDrawItems = 0;
    int m_nIdle = 0;
    // Run at every WM_ENTERIDLE of a menu this window owns.
    std::function<void()> m_onMenuIdle;
};

// Dispatches this thread's messages for ms milliseconds.
void PumpFor(DWORD ms);
// Dispatches messages until pred() holds or timeoutMs passes; the last result.
bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 5000);
