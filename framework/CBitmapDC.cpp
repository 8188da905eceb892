#include "framework/CBitmapDC.h"

#include "framework/AfxAssert.h"

BOOL CBitmapDC::Create(HDC hdc, int cx, int cy) {
    AFX_ASSERT(m_hDC == nullptr && m_bitmap.GetSafeHandle() == nullptr);
    if (!CreateCompatibleDC(hdc) || !m_bitmap.CreateCompatibleBitmap(hdc, cx, cy)) {
        Delete();
        return FALSE;
    }
    m_select.emplace(m_hDC, m_bitmap);
    return TRUE;
}

void CBitmapDC::Delete() {
    m_select.reset();
    m_bitmap.DeleteObject();
    DeleteDC();
}
