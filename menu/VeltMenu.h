// VeltMenu: a menu whose items are all owner-drawn from records of their own (VeltMenuData), with pictures
// from one class-wide image store keyed by command id, drawn in a classic or an XP-like flat style.
// Its members live in files by concern: VeltMenu.cpp (items), VeltMenuToolbar.cpp (pictures and the store),
// VeltMenuClassicDraw.cpp (measuring, the style choice, classic drawing), VeltMenuXpDraw.cpp,
// VeltMenuEffects.cpp, VeltMenuStyle.cpp.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/CBitmap.h"
#include "framework/CDC.h"
#include "framework/CFont.h"
#include "framework/CImageList.h"
#include "framework/CMenu.h"
#include "menu/MenuTemplateReader.h"
#include "menu/VeltMenuData.h"

class VeltMenu : public CMenu {
    DECLARE_DYNAMIC(VeltMenu)
public:
    // Only DrawModeXp selects the XP style; every other value means classic.
    enum DrawMode { DrawModeClassic = 0, DrawModeXp = 1 };

    VeltMenu() = default;
    ~VeltMenu() override;

    // Item model and construction.

    // The menu template resource nID (taken to 16 bits) as a tree of owner-drawn menus.
    virtual BOOL LoadMenu(UINT nID);
    // A menu bar of system-drawn strings over owner-drawn popups; the old content goes first.
    virtual BOOL LoadMenu(const char* name);
    // Deletes the owned popups and records, then the menu handle; FALSE when there was no handle.
    BOOL DestroyMenu() override;
    // The VeltMenu of the popup at nPos, or null.
    VeltMenu* GetSubMenu(int nPos) const override;
    // Appends one owner-drawn item; command id 0 makes a separator, a popup passes its handle.
    BOOL AppendItem(const wchar_t* text, UINT flags, UINT_PTR commandId);
    // Pads the text before each item's tab so that all accelerator texts start at one column.
    void AlignAccelerators();
    // A key pressed while this popup is open: the first item whose mnemonic is that letter, ignoring
    // case, is chosen (MNC_EXECUTE in *pResult). The system cannot match owner-drawn items by itself.
    bool OnMenuChar(wchar_t ch, UINT nFlags, LRESULT* pResult) override;
    // Depth first: the menu holding the first item with the command and its position, or null and -1.
    VeltMenu* FindMenuOfCommand(UINT commandId, int* pPos);
    // The same search passing over the (menu, position) pairs listed in the two parallel lists.
    VeltMenu* FindNextMenuOfCommand(UINT commandId, int* pPos, std::vector<VeltMenu*>& visitedMenus,
                                    std::vector<UINT>& visitedPositions);
    // The first image of the shared store recorded for the command, or -1.
    static int FindSharedImage(UINT commandId);

    // Toolbar pictures and the shared image store.

    // LoadToolbar for every id, even after a failure; TRUE when all succeeded (and for none).
    BOOL LoadToolbars(const UINT* ids, int count);
    // Gives the items of this menu and its popups the pictures of toolbar resource nID (RT_TOOLBAR, with
    // the bitmap resource of the same id); FALSE when either cannot be read.
    BOOL LoadToolbar(UINT nID);
    // Every item with the command gets the picture at sourceIndex of source; the result of re-applying the
    // first item to the system (FALSE when the command is nowhere in the menu).
    BOOL SetItemImage(UINT commandId, CImageList* source, int sourceIndex);
    // Stores the picture under the command (in place when it has one), with its variant group under the XP
    // style; its index in the store, or -1 when the picture cannot be taken from source.
    static int AddSharedImage(CImageList* source, int sourceIndex, UINT commandId);
    // Whether image index of the store is followed by its faded, shadow and shaded variants.
    static BOOL HasImageVariants(int index);

    // Measuring and drawing, for the system's owner-draw requests.

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    // A palette display gets the classic style; otherwise IsXpDrawStyle decides.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    // Three-dimensional: a picture box raised when selected and sunken when checked.
    void DrawItemClassic(LPDRAWITEMSTRUCT lpDIS);
    // Flat, with a picture column; clears ODS_SELECTED in lpDIS->itemState of a grayed item.
    void DrawItemXp(LPDRAWITEMSTRUCT lpDIS);

    // Bitmap effects for menu images.

    // pBmp becomes a new W x H bitmap compatible with pDC: the image over the button-face colour.
    static BOOL ImageToBitmap(CDC* pDC, CImageList* pList, int nIndex, CBitmap* pBmp);
    // In-place pixel effects; the bitmap must not be selected into any device context.
    static void LightenBitmap(CBitmap* pBmp);
    static void MapSilverToFace(CBitmap* pBmp);
    static void MakeShadedBitmap(CBitmap* pBmp, COLORREF crNewBack);
    static void MakeShadowBitmap(CBitmap* pBmp);
    // A disabled image: dark pixels in the shadow colour, lit below-right, over crBack. pBmp is worked on.
    static void DrawEmbossed(CDC* pDC, int x, int y, int cx, int cy, CBitmap* pBmp, int xSrc, int ySrc,
                             COLORREF crBack);
    static void DrawShaded(CDC* pDC, int x, int y, int cx, int cy, CBitmap* pBmp, COLORREF crBack);
    static void DrawRadioDot(CDC* pDC, int x, int y, COLORREF cr);
    static void DrawCheckTick(CDC* pDC, int x, int y, COLORREF cr, BOOL bShort);
    // hbmpRadio non-null (the item has its own checked bitmap) draws a dot instead of a tick.
    static BOOL DrawClassicCheckBox(CDC* pDC, const RECT* pRect, BOOL bSelected, HBITMAP hbmpRadio);
    static BOOL DrawXpCheckBox(CDC* pDC, const RECT* pRect, HBITMAP hbmpRadio, COLORREF crHighlight,
                               BOOL bSelected);
    // Appends the images of a bitmap resource, 16-colour ones in the system colours.
    static BOOL AddResourceImage(CImageList* pList, UINT nBitmapId);
    // A system-coloured bitmap of a 16-colour bitmap resource (the caller's), or null.
    static HBITMAP LoadImageResource(UINT nBitmapId);

    // Colour arithmetic and drawing-style selection.

    static int ClassifyOsVersion();
    static BOOL IsVersion4Shell();
    // Read from the registry once per process.
    static BOOL IsClassicThemeSelected();
    static BOOL IsXpThemed();
    static BOOL IsXpDrawStyle();
    // The choice for one item drawn on a device of these raster capabilities: a palette device is classic.
    static BOOL IsXpDrawStyleForDevice(int nRasterCaps);
    static COLORREF LightenColor(COLORREF cr, double factor);
    static COLORREF DarkenColor(COLORREF cr, double factor);

    std::vector<std::unique_ptr<VeltMenuData>> m_items; // entry i describes position i
    std::vector<HMENU> m_popupHandles;                  // their VeltMenu objects are owned here

    // The shared picture store: image i carries command id s_imageCommandIds[i].
    static CImageList s_imageList;
    static std::vector<UINT> s_imageCommandIds;

    static int s_iconWidth;
    static int s_iconHeight;
    static int s_trueColorImages; // set once a bitmap had to be loaded without system colours

    static int s_osVersion; // an OsVersionClassifier code, fixed at start-up
    static int s_drawModeThemed;
    static int s_drawModeUnthemed;

private:
    VeltMenu* FindCommand(UINT commandId, int* pPos, const std::vector<VeltMenu*>* pVisitedMenus,
                          const std::vector<UINT>* pVisitedPositions);
    BOOL BuildTree(const std::vector<MenuTemplateReader::Item>& items);
    void MakeTopLevelStrings();
    // The window whose device context measures and composes: the main window, else the desktop.
    static HWND GetReferenceWindow();
    // The system's menu font.
    static void CreateMenuFont(CFont* pFont);
    // The checked-state bitmap the item has of its own, or null.
    static HBITMAP GetItemCheckedBitmap(const DRAWITEMSTRUCT* lpDIS);

    static int s_themeKnown;
    static int s_themeClassic;
};
