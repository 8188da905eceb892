// CBitmapDC: a memory device context with a bitmap of its own selected into it, for drawing off screen.
// When it goes (or Delete is called) the bitmap is selected out again, then the bitmap and the DC are
// deleted, on every path.
#pragma once

#include <optional>

#include "framework/CBitmap.h"
#include "framework/CDC.h"
#include "framework/CScopedSelect.h"

class CBitmapDC : public CDC {
public:
    CBitmapDC() = default;
    ~CBitmapDC() override { Delete(); }

    // A DC and a cx x cy bitmap, both compatible with hdc; FALSE, with nothing kept, when either cannot be
    // made. The object must be empty.
    BOOL Create(HDC hdc, int cx, int cy);
    void Delete();

    HBITMAP GetBitmap() const { return m_bitmap; }
    // The bitmap the new DC held before this one was selected.
    HGDIOBJ GetPreviousBitmap() const { return m_select ? m_select->Previous() : nullptr; }

private:
    CBitmap m_bitmap;
    std::optional<CScopedSelect> m_select;
};
