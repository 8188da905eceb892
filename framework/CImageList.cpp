/*
 * Makes, destroys and draws the list; Create gives up the old one first, so a failed Create leaves
 * the object empty.
 */
#include "framework/CImageList.h"

#include "framework/CDC.h"

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
    DeleteImageList();
    m_hImageList = ::ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
    return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList() {
    if (m_hImageList == nullptr) {
        return FALSE;
    }
    // The member is cleared as the handle is passed on, so a second call finds null and gives
    // FALSE.
    return ::ImageList_Destroy(std::exchange(m_hImageList, nullptr));
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const {
    return ::ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}
