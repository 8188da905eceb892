#include <memory>
#include <type_traits>
#include <vector>

#include "framework/CWinApp.h"
#include "framework/CWindowDC.h"
#include "menu/ToolbarResourceReader.h"
#include "menu/VeltMenu.h"

namespace {

const char* const kToolbarType = MAKEINTRESOURCEA(241);

// An icon taken out of an image list, destroyed when done.
struct IconDeleter {
    void operator()(HICON hIcon) const { ::DestroyIcon(hIcon); }
};
using ScopedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// The entry list of toolbar resource nID, from the resource module.
bool ReadToolbarResource(UINT nID, ToolbarResourceReader::Toolbar* pToolbar) {
    const char* name = MAKEINTRESOURCEA(nID);
    HMODULE hModule = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hModule, name, kToolbarType);
    if (hResource == nullptr) {
        return false;
    }
    HGLOBAL hGlobal = ::LoadResource(hModule, hResource);
    const auto* data = hGlobal ? static_cast<const uint8_t*>(::LockResource(hGlobal)) : nullptr;
    return data != nullptr &&
           ToolbarResourceReader::Read(data, ::SizeofResource(hModule, hResource), pToolbar);
}

// Puts a variant bitmap in place of image nImage: through a one-image masked list, as an icon.
void ReplaceWithBitmap(CImageList* pList, int nImage, HBITMAP hBitmap) {
    CImageList single;
    if (!single.Create(VeltMenu::s_iconWidth, VeltMenu::s_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1) ||
        single.Add(hBitmap, ::GetSysColor(COLOR_BTNFACE)) < 0) {
        return;
    }
    const ScopedIcon icon(single.ExtractIcon(0));
    if (icon) {
        pList->Replace(nImage, icon.get());
    }
}

} // namespace

BOOL VeltMenu::LoadToolbars(const UINT* ids, int count) {
    BOOL bAll = TRUE;
    for (int i = 0; i < count; ++i) {
        if (!LoadToolbar(ids[i])) {
            bAll = FALSE;
        }
    }
    return bAll;
}

BOOL VeltMenu::LoadToolbar(UINT nID) {
    ToolbarResourceReader::Toolbar toolbar;
    if (!ReadToolbarResource(nID, &toolbar)) {
        return FALSE;
    }
    CImageList pictures;
    if (!pictures.Create(s_iconWidth, s_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1) ||
        !AddResourceImage(&pictures, nID)) {
        return FALSE;
    }
    for (uint16_t id : toolbar.commandIds) {
        if (id == 0 || GetMenuState(id, MF_BYCOMMAND) == 0xFFFFFFFF) {
            continue;
        }
        // One item's failure leaves that item without a picture; the others still get theirs.
        SetItemImage(id, &pictures, ToolbarResourceReader::SourceIndex(toolbar.commandIds, id));
    }
    return TRUE;
}

BOOL VeltMenu::SetItemImage(UINT commandId, CImageList* source, int sourceIndex) {
    const auto attach = [&](VeltMenuData* pRecord) {
        pRecord->m_imageIndex = AddSharedImage(source, sourceIndex, commandId);
        pRecord->m_commandId = commandId;
        pRecord->m_flags = (pRecord->m_flags & ~static_cast<UINT>(MF_BYPOSITION)) | MF_OWNERDRAW;
    };
    std::vector<VeltMenu*> visitedMenus;
    std::vector<UINT> visitedPositions;
    VeltMenuData* pFirst = nullptr;
    bool bFirstSeen = false;
    int pos = -1;
    for (VeltMenu* pMenu = FindMenuOfCommand(commandId, &pos); pMenu != nullptr;
         pMenu = FindNextMenuOfCommand(commandId, &pos, visitedMenus, visitedPositions)) {
        const auto position = static_cast<size_t>(pos);
        // An item that has no record of ours is passed over.
        VeltMenuData* pRecord = position < pMenu->m_items.size() ? pMenu->m_items[position].get() : nullptr;
        if (pRecord != nullptr) {
            attach(pRecord);
        }
        if (!bFirstSeen) {
            pFirst = pRecord;
            bFirstSeen = true;
        }
        visitedMenus.push_back(pMenu);
        visitedPositions.push_back(static_cast<UINT>(pos));
    }
    if (!bFirstSeen) {
        // The command is nowhere in the menu: its picture still enters the store.
        m_items.push_back(std::make_unique<VeltMenuData>());
        attach(m_items.back().get());
        pFirst = m_items.back().get();
    } else if (pFirst == nullptr) {
        return FALSE;
    }
    // By command the system changes the first item with the command, so it gets that item's own record.
    return ::ModifyMenuA(m_hMenu, commandId, pFirst->m_flags, commandId,
                         reinterpret_cast<const char*>(pFirst));
}

int VeltMenu::AddSharedImage(CImageList* source, int sourceIndex, UINT commandId) {
    if (s_imageList.GetSafeHandle() == nullptr &&
        !s_imageList.Create(s_iconWidth, s_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1)) {
        return -1;
    }
    const ScopedIcon icon(source->ExtractIcon(sourceIndex));
    if (!icon) {
        return -1;
    }
    const BOOL bVariants = IsXpDrawStyle();
    CBitmap faded;
    CBitmap shadow;
    CBitmap shaded;
    if (bVariants) {
        CWindowDC dc(GetReferenceWindow());
        ImageToBitmap(&dc, source, sourceIndex, &faded);
        ImageToBitmap(&dc, source, sourceIndex, &shadow);
        ImageToBitmap(&dc, source, sourceIndex, &shaded);
        LightenBitmap(&faded);
        MakeShadowBitmap(&shadow);
        MakeShadedBitmap(&shaded, 0);
    }
    CBitmap* const variants[] = {&faded, &shadow, &shaded};

    const int existing = FindSharedImage(commandId);
    if (existing >= 0) {
        s_imageList.Replace(existing, icon.get());
        if (bVariants && HasImageVariants(existing)) {
            for (int k = 0; k < 3; ++k) {
                ReplaceWithBitmap(&s_imageList, existing + 1 + k, *variants[k]);
            }
        }
        return existing;
    }
    if (s_imageList.Add(icon.get()) < 0) {
        return -1;
    }
    const int index = static_cast<int>(s_imageCommandIds.size());
    s_imageCommandIds.push_back(commandId);
    if (bVariants) {
        for (CBitmap* pVariant : variants) {
            // Images and command ids grow together, even if the list refuses an image.
            if (s_imageList.Add(*pVariant, ::GetSysColor(COLOR_BTNFACE)) >= 0) {
                s_imageCommandIds.push_back(commandId);
            }
        }
    }
    return index;
}
