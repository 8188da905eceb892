// CBufferedDC: an off-screen drawing context of a target rectangle's size. Everything drawn into it
// reaches the target DC in one copy when it goes, so the target never shows a half-drawn picture.
#pragma once

#include <memory>
#include <optional>

#include "framework/CBitmap.h"
#include "framework/CDC.h"
#include "framework/CScopedSelect.h"

class CBufferedDC : public CDC {
public:
    // Drawing coordinates are the target's: the buffer covers rcTarget only.
    CBufferedDC(CDC* pTargetDC, const CRect& rcTarget);
    ~CBufferedDC() override;

private:
    std::unique_ptr<CBitmap> m_pBitmap;
    std::optional<CScopedSelect> m_pOldBitmap; // puts the previous bitmap back before m_pBitmap goes
    CDC* m_pTargetDC;
    CRect m_rcTarget;
};
