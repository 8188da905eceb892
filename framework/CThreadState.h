// CThreadState: what the framework keeps per user-interface thread: the handle maps, the message being
// handled, the window being created, the popup menu being tracked and the depth of modal loops.
#pragma once

#include <windows.h>

#include "framework/CHandleMap.h"

class CWnd;
class CMenu;
class CDC;

class CThreadState {
public:
    static CThreadState& Get();

    CHandleMap<CWnd, HWND> m_windows;
    CHandleMap<CMenu, HMENU> m_menus;
    CHandleMap<CDC, HDC> m_dcs;

    MSG m_currentMsg{};         // the message the innermost window procedure is handling
    CWnd* m_pWndInit = nullptr; // attached to the next window created on this thread
    HHOOK m_hCbtHook = nullptr;
    HMENU m_hTrackingMenu = nullptr; // popup shown by CMenu::TrackPopupMenu, for WM_MEASUREITEM
    int m_nModalDepth = 0;

    // Installs this thread's window-creation hook (framework windows, CSystemDialogHook) once.
    void EnsureCbtHook();
    // Frees the temporary wrappers; called when the outermost modal loop has nothing to do.
    void OnIdle();

private:
    CThreadState();
    ~CThreadState();
};
