// CTrayRessurectionWnd: a hidden top-level window that hears the "TaskbarCreated" broadcast and puts its
// tray icon into the new taskbar. It frees itself when its window goes.
#pragma once

#include "framework/CFrameWnd.h"

class CTrayNotifyIcon;

// The number of the "TaskbarCreated" message, registered during static initialisation.
extern UINT g_nTaskbarCreatedMsg;

class CTrayRessurectionWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CTrayRessurectionWnd)
    DECLARE_MESSAGE_MAP()
public:
    explicit CTrayRessurectionWnd(CTrayNotifyIcon* pTrayIcon);

    // Makes the hidden window; on FALSE the object is still the caller's to delete.
    BOOL CreateHidden();

    static const char* const kTitle;

    CTrayNotifyIcon* m_pTrayIcon; // not owned

protected:
    LRESULT OnTaskbarCreated(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;
};
