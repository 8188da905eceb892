// CSkinFont: the caption font of a skinned button, a 12-pixel font of the given face, together with the
// colour its captions are drawn in.
#pragma once

#include <string>

#include "framework/CFont.h"

class CSkinFont : public CFont {
public:
    explicit CSkinFont(const std::string& strFaceName);
    virtual ~CSkinFont();
    CSkinFont(const CSkinFont&) = delete;
    CSkinFont& operator=(const CSkinFont&) = delete;

    COLORREF GetTextColor() const { return m_crText; }

private:
    LOGFONTA m_logFont;
    COLORREF m_crText = RGB(0, 0, 0);
};
