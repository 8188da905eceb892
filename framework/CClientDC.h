// CClientDC: the client-area DC of a window (of the screen for null), released in the destructor.
#pragma once

#include "framework/CDC.h"

class CWnd;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};
