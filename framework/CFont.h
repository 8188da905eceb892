// CFont: an owned font.
#pragma once

#include "framework/CGdiObject.h"

// Making a font anew deletes the old one through Attach, even when the creation fails.
class CFont : public CGdiObject<HFONT> {
public:
    BOOL CreateFontIndirect(const LOGFONTA* pLogFont) { return Attach(::CreateFontIndirectA(pLogFont)); }
    int GetLogFont(LOGFONTA* pLogFont) const { return ::GetObjectA(m_hObject, sizeof(LOGFONTA), pLogFont); }
};
