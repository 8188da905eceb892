// CMenuMemDC: an off-screen drawing context for one area of a target DC. The caller draws with the
// target's coordinates; the finished area is copied to the target in one step when the object goes, so
// that an item being built does not flicker. Without a buffer it draws straight on the target.
#pragma once

#include <windows.h>

#include <memory>

#include "framework/CBitmap.h"
#include "framework/CDC.h"
#include "framework/CRect.h"
#include "framework/CScopedSelect.h"

class CMenuMemDC : public CDC {
public:
    CMenuMemDC(CDC* pOutputDC, const RECT* pArea);
    ~CMenuMemDC() override;

    BOOL IsOffscreen() const { return m_bOffscreen; }

private:
    CBitmap m_bmpBuffer;
    // Puts back the bitmap the buffer DC had, before the buffer is deleted.
    std::unique_ptr<CScopedSelect> m_pPrevBitmap;
    CDC* m_pOutputDC;
    CRect m_rcArea;
    BOOL m_bOffscreen = FALSE;
};
