// CPen: an owned pen.
#pragma once

#include "framework/CGdiObject.h"

// Makes a pen and hands it to Attach, which deletes the pen held before.
class CPen : public CGdiObject<HPEN> {
public:
    CPen() = default;
    // The result is dropped here: after a failure GetSafeHandle gives null.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
        return Attach(::CreatePen(nPenStyle, nWidth, crColor));
    }
};
