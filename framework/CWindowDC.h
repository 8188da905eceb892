// CWindowDC: the whole-window DC of a window, non-client area included (of the screen for null),
// released in the destructor.
#pragma once

#include "framework/CDC.h"

class CWnd;

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* pWnd);
    explicit CWindowDC(HWND hWnd);
    ~CWindowDC() override;

private:
    HWND m_hWnd;
};
