#include "menu/VeltMenu.h"

#include <algorithm>

#include "framework/CBrush.h"
#include "framework/CPen.h"
#include "framework/CScopedSelect.h"
#include "framework/CWinApp.h"

int VeltMenu::s_iconWidth = 16;
int VeltMenu::s_iconHeight = 15;
int VeltMenu::s_trueColorImages = 0;

namespace {

// Where the mask is white the brush is written, elsewhere the destination stays.
const DWORD kRopBrushWhereSourceWhite = 0xE20746;

// The frame all pixel effects share: the key is crReference as the bitmap's own pixel format stores it,
// read back from a scratch bitmap of that format; rule(pixel, isKey, &newPixel) says whether to write.
template <class Rule> void TransformPixels(CBitmap* pBmp, COLORREF crReference, Rule rule) {
    BITMAP info{};
    if (pBmp->GetBitmap(&info) == 0) {
        return;
    }
    CDC source;
    source.CreateCompatibleDC(static_cast<HDC>(nullptr));
    CScopedSelect selectImage(source, *pBmp);

    // A bitmap under 2 pixels in either direction has no pixel (1, 1): the key is CLR_INVALID, never matched.
    COLORREF crKey = CLR_INVALID;
    {
        CDC scratchDC;
        scratchDC.CreateCompatibleDC(static_cast<HDC>(nullptr));
        CBitmap scratch;
        scratch.CreateCompatibleBitmap(source, info.bmWidth, info.bmHeight);
        CScopedSelect selectScratch(scratchDC, scratch);
        CBrush brush(crReference);
        const RECT all{0, 0, info.bmWidth, info.bmHeight};
        scratchDC.FillRect(&all, brush);
        crKey = scratchDC.GetPixel(1, 1);
    }

    for (int x = 0; x < info.bmWidth; ++x) {
        for (int y = 0; y < info.bmHeight; ++y) {
            const COLORREF crPixel = source.GetPixel(x, y);
            COLORREF crNew = crPixel;
            if (rule(crPixel, crPixel == crKey, &crNew)) {
                source.SetPixel(x, y, crNew);
            }
        }
    }
}

} // namespace

BOOL VeltMenu::ImageToBitmap(CDC* pDC, CImageList* pList, int nIndex, CBitmap* pBmp) {
    HICON hIcon = pList->ExtractIcon(nIndex);
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    pBmp->CreateCompatibleBitmap(*pDC, s_iconWidth, s_iconHeight);
    {
        CScopedSelect selectImage(memory, *pBmp);
        CBrush face(::GetSysColor(COLOR_BTNFACE));
        ::DrawIconEx(memory, 0, 0, hIcon, s_iconWidth, s_iconHeight, 0, face, DI_NORMAL);
    }
    if (hIcon != nullptr) {
        ::DestroyIcon(hIcon);
    }
    return TRUE;
}

void VeltMenu::LightenBitmap(CBitmap* pBmp) {
    TransformPixels(pBmp, ::GetSysColor(COLOR_BTNFACE), [](COLORREF crPixel, bool isKey, COLORREF* pNew) {
        *pNew = LightenColor(crPixel, 0.3);
        return !isKey;
    });
}

void VeltMenu::MapSilverToFace(CBitmap* pBmp) {
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    TransformPixels(pBmp, RGB(192, 192, 192), [crFace](COLORREF, bool isKey, COLORREF* pNew) {
        *pNew = crFace;
        return isKey;
    });
}

void VeltMenu::MakeShadedBitmap(CBitmap* pBmp, COLORREF crNewBack) {
    const COLORREF crShadow = ::GetSysColor(COLOR_BTNSHADOW);
    TransformPixels(pBmp, ::GetSysColor(COLOR_BTNFACE), [=](COLORREF crPixel, bool isKey, COLORREF* pNew) {
        if (isKey) {
            *pNew = crNewBack;
            return crNewBack != 0;
        }
        const int mean = (GetRValue(crPixel) + GetGValue(crPixel) + GetBValue(crPixel)) / 3;
        *pNew = LightenColor(crShadow, mean * (1.0 / 255));
        return true;
    });
}

void VeltMenu::MakeShadowBitmap(CBitmap* pBmp) {
    const COLORREF crSysShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crShadow = IsXpThemed() ? crSysShadow : LightenColor(crSysShadow, 0.49);
    TransformPixels(pBmp, ::GetSysColor(COLOR_BTNFACE), [crShadow](COLORREF, bool isKey, COLORREF* pNew) {
        *pNew = crShadow;
        return !isKey;
    });
}

void VeltMenu::DrawEmbossed(CDC* pDC, int x, int y, int cx, int cy, CBitmap* pBmp, int xSrc, int ySrc,
                            COLORREF crBack) {
    // The mask: 1 where the picture shows the face or highlight colour, 0 at its dark pixels.
    CDC maskDC;
    maskDC.CreateCompatibleDC(static_cast<HDC>(nullptr));
    CBitmap mask;
    mask.CreateCompatibleBitmap(maskDC, cx, cy);
    CScopedSelect selectMask(maskDC, mask);
    maskDC.PatBlt(0, 0, cx, cy, WHITENESS);

    CDC canvas;
    canvas.CreateCompatibleDC(pDC);
    CScopedSelect selectImage(canvas, *pBmp);
    canvas.SetBkColor(::GetSysColor(COLOR_BTNFACE));
    maskDC.BitBlt(0, 0, cx, cy, canvas, xSrc, ySrc, SRCCOPY);
    canvas.SetBkColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
    maskDC.BitBlt(0, 0, cx, cy, canvas, xSrc, ySrc, SRCPAINT);

    // From here the picture is the canvas; copying the mask in gives white at the dark pixels.
    canvas.FillSolidRect(0, 0, cx, cy, crBack);
    canvas.SetBkColor(RGB(0, 0, 0));
    canvas.SetTextColor(RGB(255, 255, 255));
    {
        CBrush highlight(::GetSysColor(COLOR_BTNHIGHLIGHT));
        CScopedSelect selectHighlight(canvas, highlight);
        canvas.BitBlt(0, 0, cx, cy, maskDC, 0, 0, kRopBrushWhereSourceWhite);
        pDC->BitBlt(x + 1, y + 1, cx, cy, canvas, 0, 0, SRCCOPY);
        canvas.BitBlt(1, 1, cx, cy, maskDC, 0, 0, kRopBrushWhereSourceWhite);
    }
    CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
    CScopedSelect selectShadow(canvas, shadow);
    canvas.BitBlt(0, 0, cx, cy, maskDC, 0, 0, kRopBrushWhereSourceWhite);
    pDC->BitBlt(x, y, cx, cy, canvas, 0, 0, SRCCOPY);
}

void VeltMenu::DrawShaded(CDC* pDC, int x, int y, int cx, int cy, CBitmap* pBmp, COLORREF crBack) {
    MakeShadedBitmap(pBmp, crBack);
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CScopedSelect selectImage(memory, *pBmp);
    pDC->BitBlt(x, y, cx, cy, memory, 0, 0, SRCCOPY);
}

void VeltMenu::DrawRadioDot(CDC* pDC, int x, int y, COLORREF cr) {
    CBrush brush(cr);
    CPen pen(PS_SOLID, 0, cr);
    CScopedSelect selectBrush(*pDC, brush);
    CScopedSelect selectPen(*pDC, pen);
    ::Ellipse(*pDC, x, y, x + 6, y + 6);
}

void VeltMenu::DrawCheckTick(CDC* pDC, int x, int y, COLORREF cr, BOOL bShort) {
    // The first row of each column's stroke: a short arm falling, then a long arm rising.
    static const int kFirstRow[] = {2, 3, 4, 3, 2, 1, 0};
    const int length = bShort ? 2 : 3;
    CPen pen(PS_SOLID, 0, cr);
    CScopedSelect selectPen(*pDC, pen);
    for (int k = 0; k < 7; ++k) {
        pDC->MoveTo(x + k, y + kFirstRow[k]);
        pDC->LineTo(x + k, y + kFirstRow[k] + length);
    }
}

BOOL VeltMenu::DrawClassicCheckBox(CDC* pDC, const RECT* pRect, BOOL bSelected, HBITMAP hbmpRadio) {
    COLORREF crBox = ::GetSysColor(IsXpThemed() ? COLOR_BTNFACE : COLOR_MENU);
    if (!bSelected) {
        crBox = LightenColor(crBox, 0.6);
    }
    CBrush brush(crBox);
    pDC->FillRect(pRect, brush);
    if (IsVersion4Shell()) {
        RECT edge = *pRect;
        ::DrawEdge(*pDC, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
    const COLORREF crGlyph = ::GetSysColor(COLOR_MENUTEXT);
    if (hbmpRadio != nullptr) {
        DrawRadioDot(pDC, pRect->left + 5, pRect->top + 4, crGlyph);
    } else {
        DrawCheckTick(pDC, pRect->left + 4, pRect->top + 4, crGlyph, FALSE);
    }
    return TRUE;
}

BOOL VeltMenu::DrawXpCheckBox(CDC* pDC, const RECT* pRect, HBITMAP hbmpRadio, COLORREF crHighlight,
                              BOOL bSelected) {
    CBrush brush(LightenColor(crHighlight, bSelected ? 0.55 : 0.85));
    pDC->FillRect(pRect, brush);
    pDC->Draw3dRect(pRect, crHighlight, crHighlight);
    const int dx = std::max(0L, ((pRect->right - pRect->left) >> 1) - 3);
    const int dy = std::max(0L, ((pRect->bottom - pRect->top) >> 1) - 3);
    const COLORREF crGlyph = ::GetSysColor(COLOR_MENUTEXT);
    if (hbmpRadio != nullptr) {
        DrawRadioDot(pDC, pRect->left + dx, pRect->top + dy, crGlyph);
    } else {
        DrawCheckTick(pDC, pRect->left + dx, pRect->top + dy, crGlyph, TRUE);
    }
    return TRUE;
}

HBITMAP VeltMenu::LoadImageResource(UINT nBitmapId) {
    const char* name = MAKEINTRESOURCEA(nBitmapId);
    HMODULE hModule = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hModule, name, RT_BITMAP);
    if (hResource == nullptr) {
        return nullptr;
    }
    HGLOBAL hGlobal = ::LoadResource(hModule, hResource);
    const auto* data = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    if (data == nullptr || ::SizeofResource(hModule, hResource) < sizeof(BITMAPINFOHEADER)) {
        return nullptr;
    }
    BITMAPINFOHEADER header{};
    std::copy(data, data + sizeof header, reinterpret_cast<BYTE*>(&header));
    DWORD colors = header.biClrUsed;
    if (colors == 0) {
        switch (header.biBitCount) {
        case 1:
            colors = 2;
            break;
        case 4:
            colors = 16;
            break;
        case 8:
            colors = 256;
            break;
        default:
            break;
        }
    }
    if (LOWORD(colors) != 16) {
        return nullptr;
    }
    CBitmap bitmap;
    bitmap.LoadSysColorBitmap(hModule, hResource);
    return bitmap.Detach();
}

BOOL VeltMenu::AddResourceImage(CImageList* pList, UINT nBitmapId) {
    CBitmap bitmap;
    if (bitmap.Attach(LoadImageResource(nBitmapId))) {
        return pList->Add(bitmap, ::GetSysColor(COLOR_BTNFACE)) >= 0;
    }
    if (!bitmap.LoadBitmap(nBitmapId)) {
        return FALSE;
    }
    s_trueColorImages = 1;
    MapSilverToFace(&bitmap);
    return pList->Add(bitmap, ::GetSysColor(COLOR_BTNFACE)) >= 0;
}
