#include "controls/CSkinFont.h"

#include <cstring>

CSkinFont::CSkinFont(const std::string& strFaceName) : m_logFont{} {
    m_logFont.lfHeight = -12;
    m_logFont.lfWidth = 0;
    m_logFont.lfEscapement = 0;
    m_logFont.lfOrientation = 0;
    m_logFont.lfWeight = FW_NORMAL;
    m_logFont.lfItalic = 0;
    m_logFont.lfUnderline = 0;
    m_logFont.lfStrikeOut = 0;
    m_logFont.lfCharSet = DEFAULT_CHARSET;
    m_logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    m_logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    m_logFont.lfQuality = PROOF_QUALITY;
    m_logFont.lfPitchAndFamily = FF_ROMAN | VARIABLE_PITCH;
    // A longer name is cut to the field, which keeps room for its terminator (zeroed above).
    std::memcpy(m_logFont.lfFaceName, strFaceName.data(),
                strFaceName.size() < LF_FACESIZE ? strFaceName.size() : LF_FACESIZE - 1);
    CreateFontIndirect(&m_logFont);
}

CSkinFont::~CSkinFont() {
    DeleteObject();
}
