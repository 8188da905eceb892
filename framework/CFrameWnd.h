// CFrameWnd: a top-level window of the framework's own class. Frame windows are made with new and
// free their own object when their window is destroyed (WM_CLOSE is enough to be rid of one). When
// Create fails, the object is still the caller's to delete, whether or not a window was made meanwhile.
#pragma once

#include "framework/CWnd.h"

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
    DECLARE_MESSAGE_MAP()
public:
    // lpszClassName null: the framework's default frame class.
    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, DWORD dwExStyle = 0);

    static const RECT rectDefault;

protected:
    void PostNcDestroy() override;

private:
    bool m_bCreating = false;
};
