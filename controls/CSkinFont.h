// CSkinFont: the caption font of a skinned button, a font of the given face 9 points high (12 pixels at
// 96 dots per inch, more on a scaled display), together with the colour its captions are drawn in.
#pragma once

#include "framework/CFont.h"

class CSkinFont : public CFont {
public:
    // The face name is one of the program's own texts (see CSystemText).
    explicit CSkinFont(const char8_t* lpszFaceName);
    virtual ~CSkinFont();
    CSkinFont(const CSkinFont&) = delete;
    CSkinFont& operator=(const CSkinFont&) = delete;

    COLORREF GetTextColor() const { return m_crText; }
    // Makes the font anew for a display of nDpi dots per inch.
    BOOL SetDpi(int nDpi);
    // The LOGFONT height of the captions on a display of nDpi dots per inch: 9 points, as the dialog's
    // own text, so that both grow alike when the display is scaled.
    static int CaptionHeight(int nDpi);

private:
    LOGFONTA m_logFont;
    COLORREF m_crText = RGB(0, 0, 0);
};
