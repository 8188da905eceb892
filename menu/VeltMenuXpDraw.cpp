#include <algorithm>
#include <memory>
#include <string>

#include "framework/CBrush.h"
#include "framework/CScopedSelect.h"
#include "menu/CMenuMemDC.h"
#include "menu/VeltMenu.h"
#include "menu/MenuItemText.h"

namespace {

// Offset that centres `inner` pixels in `outer`, as the flat style rounds it.
int CentredOffset(int outer, int inner) {
    return std::max(0, static_cast<int>((outer - inner + 1) * 0.5));
}

} // namespace

BOOL VeltMenu::HasImageVariants(int index) {
    if (index < 0) {
        return FALSE;
    }
    const auto i = static_cast<size_t>(index);
    const std::vector<UINT>& ids = s_imageCommandIds;
    return i + 2 < ids.size() && ids[i + 1] == ids[i] && ids[i + 2] == ids[i];
}

void VeltMenu::DrawItemXp(LPDRAWITEMSTRUCT lpDIS) {
    const auto* pRecord = reinterpret_cast<const VeltMenuData*>(lpDIS->itemData);
    if (pRecord == nullptr) {
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const COLORREF crBack = DarkenColor(::GetSysColor(COLOR_WINDOW), 0.02);
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF crBar = IsXpThemed() ? crFace : LightenColor(crFace, 0.25);
    CBrush backBrush(crBack);
    CBrush barBrush(crBar);
    const CRect rcItem(lpDIS->rcItem);

    // A grayed item is never drawn selected; it is composed off-screen in the menu font.
    std::unique_ptr<CMenuMemDC> pMemDC;
    CFont font;
    std::unique_ptr<CScopedSelect> pSelectFont;
    if ((lpDIS->itemState & ODS_GRAYED) != 0) {
        lpDIS->itemState &= ~static_cast<UINT>(ODS_SELECTED);
        pMemDC = std::make_unique<CMenuMemDC>(pDC, &rcItem);
        pDC = pMemDC.get();
        CreateMenuFont(&font);
        pSelectFont = std::make_unique<CScopedSelect>(*pDC, font);
    }

    const int barWidth = s_iconWidth + 7;
    const CRect rcBar(rcItem.left, rcItem.top, rcItem.left + barWidth, rcItem.bottom);
    if ((pRecord->m_flags & MF_SEPARATOR) != 0) {
        pDC->FillRect(&rcItem, backBrush);
        CRect rcLine(rcItem.left + barWidth + 7, rcItem.top + (rcItem.Height() >> 1), rcItem.right,
                     rcItem.bottom);
        ::DrawEdge(*pDC, &rcLine, EDGE_ETCHED, BF_TOP);
        pDC->FillRect(&rcBar, barBrush);
        return;
    }

    const COLORREF crHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF crSelection = LightenColor(crHighlight, IsXpThemed() ? 0.7 : 0.85);
    const COLORREF crText = ::GetSysColor(COLOR_MENUTEXT);
    const COLORREF crGrayText =
        IsXpThemed() ? ::GetSysColor(COLOR_GRAYTEXT) : LightenColor(::GetSysColor(COLOR_GRAYTEXT), 0.4);
    const int image = pRecord->m_imageIndex;
    const bool bImage = image >= 0;
    const bool bVariants = bImage && HasImageVariants(image);
    const bool bGrayed = (lpDIS->itemState & ODS_GRAYED) != 0;
    const bool bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const bool bChecked = (lpDIS->itemState & ODS_CHECKED) != 0;

    if (bSelected) {
        pDC->FillSolidRect(&rcItem, crSelection);
        pDC->Draw3dRect(&rcItem, crHighlight, crHighlight);
    } else {
        pDC->FillRect(&rcItem, backBrush);
        pDC->FillRect(&rcBar, barBrush);
    }

    const CRect rcImageBox(rcItem.left + 1, rcItem.top + 1, rcItem.left + barWidth - 2, rcItem.bottom - 1);
    const int x0 = rcItem.left + CentredOffset(barWidth, s_iconWidth);
    const int y0 = rcItem.top + CentredOffset(rcItem.Height(), s_iconHeight);
    const auto drawImage = [&](int nImage, int x, int y) {
        s_imageList.Draw(pDC, nImage, POINT{x, y}, ILD_TRANSPARENT);
    };
    const auto drawCheckedBox = [&](double factor) {
        pDC->FillSolidRect(&rcImageBox, LightenColor(crHighlight, factor));
        pDC->Draw3dRect(&rcImageBox, crHighlight, crHighlight);
    };
    if (bImage) {
        if (bGrayed) {
            if (bVariants) {
                drawImage(image + 3, x0, y0);
            } else {
                CBitmap bitmap;
                ImageToBitmap(pDC, &s_imageList, image, &bitmap);
                DrawEmbossed(pDC, x0, y0, s_iconWidth, s_iconHeight, &bitmap, 0, 0, crBar);
            }
        } else if (bSelected && bChecked) {
            drawCheckedBox(0.55);
            drawImage(image, x0 - 1, y0 - 1);
        } else if (bSelected) {
            if (bVariants) {
                drawImage(image + 2, x0 + 1, y0 + 1);
                drawImage(image, x0 - 1, y0 - 1);
            } else {
                drawImage(image, x0, y0);
            }
        } else if (bChecked) {
            drawCheckedBox(0.85);
            drawImage(image, x0 - 1, y0 - 1);
        } else {
            drawImage(bVariants ? image + 1 : image, x0, y0);
        }
    } else if (bChecked) {
        DrawXpCheckBox(pDC, &rcImageBox, GetItemCheckedBitmap(lpDIS), crHighlight, bSelected);
    }

    const std::string text = pRecord->GetAnsiText();
    if (text.empty()) {
        return;
    }
    const MenuItemText parts(text);
    CRect rcText(rcItem.left + barWidth + 8, rcItem.top - 1, rcItem.right, rcItem.bottom - 1);
    if (parts.HasAccelerator()) {
        rcText.right -= s_iconWidth;
    }
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(bGrayed ? crGrayText : crText);
    pDC->DrawText(parts.Label(), &rcText, DT_SINGLELINE | DT_VCENTER);
    if (parts.HasAccelerator()) {
        pDC->DrawText(parts.Accelerator(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(oldMode);
}
