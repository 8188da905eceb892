// CScopedSelect: selects a GDI object into a device context and puts the previous one back when the
// scope ends, on every path.
#pragma once

#include <windows.h>

class CScopedSelect {
public:
    CScopedSelect(HDC hdc, HGDIOBJ hObject) : m_hDC(hdc), m_hOld(::SelectObject(hdc, hObject)) {}
    ~CScopedSelect() {
        if (m_hOld != nullptr && m_hOld != HGDI_ERROR) {
            ::SelectObject(m_hDC, m_hOld);
        }
    }
    CScopedSelect(const CScopedSelect&) = delete;
    CScopedSelect& operator=(const CScopedSelect&) = delete;

    // The object that was selected before (null when the selection failed).
    HGDIOBJ Previous() const { return m_hOld == HGDI_ERROR ? nullptr : m_hOld; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};
