/*
 * Answers the system's owner-draw requests: it reserves the size of each row, then picks a style
 * for the device and paints the classic one in layers, background first, then picture or check
 * box, then text. Both requests reach their record through the item data set in
 * VeltMenu::AppendItem, so a record must live as long as its item can be measured or drawn.
 * Measuring and drawing share the icon size, and their pixel offsets have to be changed together.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "framework/CBrush.h"
#include "framework/CScopedSelect.h"
#include "framework/CWindowDC.h"
#include "menu/MenuItemText.h"
#include "menu/VeltMenu.h"

void VeltMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
    const auto* pRecord = reinterpret_cast<const VeltMenuData*>(lpMIS->itemData);
    if (pRecord == nullptr) {
        return;
    }
    const BOOL bXp = IsXpDrawStyle();
    const int spacing = bXp ? 7 : 4;
    const int menuHeight = ::GetSystemMetrics(SM_CYMENU);
    if ((pRecord->m_flags & MF_SEPARATOR) != 0) {
        // A separator asks for no width and leaves that to the other items. With a menu height of
        // 19 and a 16-pixel icon the classic height is max(9, 10) = 10.
        lpMIS->itemWidth = 0;
        lpMIS->itemHeight = bXp ? 3 : std::max(menuHeight >> 1, (s_iconHeight + spacing) / 2);
        return;
    }

    CFont font;
    CreateMenuFont(&font);
    SIZE size{0, 0};
    {
        // Declaration order matters: the selection ends before the context does, and the font,
        // declared outside the block, outlives both.
        CWindowDC dc(GetReferenceWindow());
        // Before the version 4 shell menus were drawn in the context's own font.
        std::unique_ptr<CScopedSelect> pSelectFont;
        if (IsVersion4Shell()) {
            pSelectFont = std::make_unique<CScopedSelect>(dc, font);
        }
        // A record may have no text, and wcslen must not be given null.
        const wchar_t* text = pRecord->GetText() ? pRecord->GetText() : L"";
        ::GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    }
    // For a text of 100 pixels and a 16-pixel icon this gives 131 in the XP style and 133 in the
    // classic one.
    lpMIS->itemWidth =
        static_cast<UINT>(bXp ? size.cx + s_iconWidth + spacing + 8 : size.cx + 2 * s_iconWidth + 1);
    // The classic spacing of 4 is the room the picture's frame needs, two pixels above and two
    // below.
    lpMIS->itemHeight = static_cast<UINT>(std::max(menuHeight, s_iconHeight + spacing));
}

void VeltMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    if (IsXpDrawStyleForDevice(::GetDeviceCaps(lpDIS->hDC, RASTERCAPS))) {
        DrawItemXp(lpDIS);
    } else {
        DrawItemClassic(lpDIS);
    }
}

void VeltMenu::DrawItemClassic(LPDRAWITEMSTRUCT lpDIS) {
    const auto* pRecord = reinterpret_cast<const VeltMenuData*>(lpDIS->itemData);
    if (pRecord == nullptr) {
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const COLORREF crBack = ::GetSysColor(IsXpThemed() ? COLOR_BTNFACE : COLOR_MENU);
    CBrush backBrush(crBack);
    const CRect rcItem(lpDIS->rcItem);
    const int L = rcItem.left;
    const int T = rcItem.top;

    if ((pRecord->m_flags & MF_SEPARATOR) != 0) {
        pDC->FillRect(&rcItem, backBrush);
        CRect rcLine = rcItem;
        // BF_TOP draws along the upper edge, so that edge is moved to the middle of the row.
        rcLine.top += rcItem.Height() / 2;
        ::DrawEdge(*pDC, &rcLine, EDGE_ETCHED, BF_TOP);
        return;
    }

    CBrush selectionBrush(::GetSysColor(COLOR_HIGHLIGHT));
    COLORREF crText = ::GetSysColor(COLOR_MENUTEXT);
    const int image = pRecord->m_imageIndex;
    const bool bImage = image >= 0;
    const bool bGrayed = (lpDIS->itemState & ODS_GRAYED) != 0;
    const bool bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const bool bChecked = (lpDIS->itemState & ODS_CHECKED) != 0;
    const int W = s_iconWidth;
    const int H = s_iconHeight;

    // A selected row left of the bar keeps its pixels: the picture or check box goes over them.
    if (bSelected) {
        CRect rcBar = rcItem;
        if (bImage || bChecked) {
            // Clear of the picture's frame: with a 16-pixel icon the frame covers columns 0 to 19
            // and the bar starts at 21.
            rcBar.left = L + W + 5;
        }
        pDC->FillRect(&rcBar, selectionBrush);
        crText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
        pDC->FillRect(&rcItem, backBrush);
    }

    // Centres the box of H + 4 pixels: a row of 24 with a 16-pixel icon gives 2. A row lower than
    // the box starts it at the top.
    const int dy = std::max(0, (rcItem.Height() - H - 4) / 2);
    if (bImage) {
        // Three nested areas: the outer frame, the fill one pixel inside it, and the picture one
        // pixel further in.
        const CRect inner(L + 1, T + dy + 1, L + W + 3, T + dy + H + 3);
        const CRect outer(L, T + dy, L + W + 4, T + dy + H + 4);
        const COLORREF crShadow = ::GetSysColor(COLOR_BTNSHADOW);
        const COLORREF crLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        const POINT origin{L + 2, T + dy + 2};
        // A selected row was not cleared here, so edges left from an earlier state are painted
        // over in the background colour.
        pDC->Draw3dRect(&inner, crBack, crBack);
        if (bGrayed) {
            pDC->Draw3dRect(&outer, crBack, crBack);
            CBitmap bitmap;
            // The effects below run on a fresh bitmap, so the picture in the shared store stays as
            // it is.
            ImageToBitmap(pDC, &s_imageList, image, &bitmap);
            if (s_trueColorImages) {
                DrawShaded(pDC, origin.x, origin.y, W, H, &bitmap, crBack);
            } else {
                DrawEmbossed(pDC, origin.x, origin.y, W, H, &bitmap, 0, 0, crBack);
            }
        } else {
            if (bSelected) {
                pDC->FillRect(&inner, backBrush);
                if (IsVersion4Shell()) {
                    // The first colour goes to the top and left edges: light there looks raised,
                    // shadow there looks sunken.
                    pDC->Draw3dRect(&outer, bChecked ? crShadow : crLight, bChecked ? crLight : crShadow);
                }
            } else if (bChecked) {
                CBrush checkedBrush(LightenColor(crBack, 0.6));
                pDC->FillRect(&inner, checkedBrush);
                if (IsVersion4Shell()) {
                    pDC->Draw3dRect(&outer, crShadow, crLight);
                }
            } else {
                pDC->FillRect(&inner, backBrush);
                pDC->Draw3dRect(&outer, crBack, crBack);
            }
            // Transparent pixels show the fill beneath, so the fills above have to come first.
            s_imageList.Draw(pDC, image, origin, ILD_TRANSPARENT);
        }
    } else if (bChecked) {
        const CRect rcCheck(L + 1, T + dy + 2, L + W + 1, T + dy + H + 2);
        DrawClassicCheckBox(pDC, &rcCheck, bSelected, GetItemCheckedBitmap(lpDIS));
    }

    const std::string text = pRecord->GetAnsiText();
    // Leaves before the text colour and background mode are changed, so there is nothing to
    // restore.
    if (text.empty()) {
        return;
    }
    const MenuItemText parts(text);
    CRect rcText(L + W + 9, T - 1, rcItem.right, rcItem.bottom - 1);
    if (parts.HasAccelerator()) {
        // The accelerator is aligned to this right edge, which keeps one icon width free beside
        // it.
        rcText.right -= W;
    }
    const auto drawParts = [&](COLORREF cr, const CRect& rc) {
        // Works on a copy because DrawText takes a pointer to the rectangle.
        CRect rcPart = rc;
        pDC->SetTextColor(cr);
        pDC->DrawText(parts.Label(), &rcPart, DT_SINGLELINE | DT_VCENTER);
        if (parts.HasAccelerator()) {
            pDC->DrawText(parts.Accelerator(), &rcPart, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
        }
    };
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // This call is here for the old colour it returns; drawParts sets its own colour each time.
    const COLORREF crOldText = pDC->SetTextColor(crText);
    if (!bGrayed) {
        drawParts(crText, rcText);
    } else if (!bSelected) {
        // Etched: a light copy one pixel down and right under the gray text.
        CRect rcLight = rcText;
        rcLight.OffsetRect(1, 1);
        drawParts(::GetSysColor(COLOR_BTNHIGHLIGHT), rcLight);
        drawParts(::GetSysColor(COLOR_GRAYTEXT), rcText);
    } else {
        // On the highlight bar a grayed text is drawn once in the background colour, without the
        // etched copy.
        drawParts(crBack, rcText);
    }
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(oldMode);
}
