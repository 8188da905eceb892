// CDefaultPaletteDC: the screen's DC with the default palette selected and realised, as the one that turns a
// device-dependent bitmap's pixels into colours alike for every file a save writes. The palette the DC had is
// put back, and the DC released, in the destructor.
#pragma once

#include "framework/CClientDC.h"

class CDefaultPaletteDC : public CClientDC {
public:
    CDefaultPaletteDC();
    ~CDefaultPaletteDC() override;

private:
    HPALETTE m_hOldPalette = nullptr;
};
