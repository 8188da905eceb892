#include "app/CPickFrame.h"

#include "app/CFrameRing.h"
#include "framework/CPen.h"
#include "framework/CScopedSelect.h"

void CPickFrame::Draw(HDC hdc, const RECT& rc) {
    CPen pen(PS_SOLID, CFrameRing::s_nPenWidth, RGB(0, 0, 0));
    if (pen.GetSafeHandle() == nullptr) {
        return;
    }
    const int nSaved = ::SaveDC(hdc);
    if (nSaved == 0) {
        return;
    }
    ::IntersectClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
    {
        CScopedSelect selectPen(hdc, pen);
        CScopedSelect selectBrush(hdc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
    }
    ::RestoreDC(hdc, nSaved);
}
