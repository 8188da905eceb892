#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "MenuTestIds.h"
#include "framework/CFont.h"
#include "framework/CSystemText.h"
#include "framework/CScopedSelect.h"
#include "framework/CWindowDC.h"
#include "menu/VeltMenu.h"
#include "resource.h"

namespace {

// The item data the system holds for a position: the record's address for owner-drawn items.
ULONG_PTR ItemData(HMENU hMenu, int position) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    ::GetMenuItemInfoA(hMenu, static_cast<UINT>(position), TRUE, &info);
    return info.dwItemData;
}

// Type and state bits of an item; GetMenuState would mix a popup's item count into its result.
UINT TypeAndState(HMENU hMenu, int position) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    ::GetMenuItemInfoA(hMenu, static_cast<UINT>(position), TRUE, &info);
    return info.fType | info.fState;
}

std::wstring Text(const VeltMenuData& record) {
    return record.GetText() ? record.GetText() : L"(null)";
}

TEST(VeltMenuModel, TrayMenuIsOneStringPopupOverNineOwnerDrawnItems) {
    VeltMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TRAYMENU));
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    ASSERT_EQ(menu.m_items.size(), 1u);
    EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_POPUP);
    EXPECT_FALSE(TypeAndState(menu.m_hMenu, 0) & (MFT_OWNERDRAW | MFS_GRAYED | MFT_SEPARATOR));
    EXPECT_EQ(menu.GetMenuString(0, MF_BYPOSITION), "POPMENU");
    EXPECT_EQ(menu.m_items[0]->m_flags, static_cast<UINT>(MF_BYPOSITION | MF_POPUP));

    VeltMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    CMenu* pFound = CMenu::FromHandlePermanent(pPopup->m_hMenu);
    EXPECT_EQ(pFound, pPopup);
    EXPECT_TRUE(pFound->IsKindOf(RUNTIME_CLASS(VeltMenu)));
    EXPECT_EQ(menu.m_popupHandles, std::vector<HMENU>{pPopup->m_hMenu});

    const struct {
        UINT id;
        const wchar_t* text;
        const char* ansi;
    } expected[] = {
        {32771, L"显示/隐藏窗体", "显示/隐藏窗体"},
        {0, L"", ""},
        {32774, L"抓图(&S)", "抓图(&S)"},
        {0, L"", ""},
        {32775, L"保存", "保存"},
        {0, L"", ""},
        {32779, L"关于(&A)", "关于(&A)"},
        {0, L"", ""},
        {32773, L"退出(&X)", "退出(&X)"},
    };
    ASSERT_EQ(pPopup->GetMenuItemCount(), 9);
    ASSERT_EQ(pPopup->m_items.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const VeltMenuData& record = *pPopup->m_items[static_cast<size_t>(i)];
        const bool separator = expected[i].id == 0;
        const UINT flags = separator ? MF_SEPARATOR | MF_OWNERDRAW : MF_OWNERDRAW;
        EXPECT_EQ(record.m_commandId, expected[i].id) << i;
        EXPECT_EQ(record.m_flags, flags) << i;
        EXPECT_EQ(record.m_imageIndex, -1) << i;
        EXPECT_EQ(Text(record), expected[i].text) << i;
        EXPECT_EQ(record.GetAnsiText(), expected[i].ansi) << i;
        EXPECT_EQ(pPopup->GetMenuItemID(i), expected[i].id) << i;
        EXPECT_EQ(pPopup->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & (MF_SEPARATOR | MF_OWNERDRAW),
                  flags);
        EXPECT_EQ(ItemData(pPopup->m_hMenu, i), reinterpret_cast<ULONG_PTR>(&record)) << i;
    }
}

TEST(VeltMenuModel, CommandZeroWithTextIsASeparator) {
    VeltMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_SEPARATOR_TEXT));
    VeltMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    ASSERT_EQ(pPopup->m_items.size(), 2u);
    EXPECT_EQ(pPopup->m_items[0]->m_flags, static_cast<UINT>(MF_SEPARATOR | MF_OWNERDRAW));
    EXPECT_TRUE(pPopup->GetMenuState(0, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(pPopup->m_items[1]->m_flags, static_cast<UINT>(MF_OWNERDRAW));
}

TEST(VeltMenuModel, TopLevelItemsBecomeEnabledStrings) {
    VeltMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_TOP_LEVEL));
    ASSERT_EQ(menu.GetMenuItemCount(), 4);
    const struct {
        UINT id;
        const char* text;
        UINT recordFlags;
    } expected[] = {
        {11, "Gray", MF_BYPOSITION},
        {0, "", MF_BYPOSITION},
        {0xFFFFFFFF, "Pop", MF_BYPOSITION | MF_POPUP},
        {13, "Plain", MF_BYPOSITION},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(TypeAndState(menu.m_hMenu, i) & (MFS_GRAYED | MFT_OWNERDRAW | MFT_SEPARATOR)) << i;
        EXPECT_EQ(menu.GetMenuItemID(i), expected[i].id) << i;
        EXPECT_EQ(menu.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION), expected[i].text) << i;
        EXPECT_EQ(menu.m_items[static_cast<size_t>(i)]->m_flags, expected[i].recordFlags) << i;
    }
    // Below the top level the item keeps its own flags.
    VeltMenu* pPopup = menu.GetSubMenu(2);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->m_items[0]->m_flags, static_cast<UINT>(MF_GRAYED | MF_OWNERDRAW));
    EXPECT_TRUE(pPopup->GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_EQ(menu.GetSubMenu(0), nullptr);
}

// Widths as the alignment measures them: the menu font on the desktop window's device context.
class TextWidth {
public:
    TextWidth() : m_dc(::GetDesktopWindow()) {
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
        ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
        m_font.CreateFontIndirect(&metrics.lfMenuFont);
        m_hOld = m_dc.SelectObject(m_font);
    }
    ~TextWidth() { m_dc.SelectObject(m_hOld); }
    int operator()(const std::string& text) { return m_dc.GetTextExtent(text).cx; }

private:
    CWindowDC m_dc;
    CFont m_font;
    HGDIOBJ m_hOld;
};

// Texts with a tab: the part before it padded with spaces to the widest part plus one space, and no
// further; texts without a tab unchanged.
void ExpectAligned(VeltMenu* pMenu, const std::vector<std::string>& originals) {
    TextWidth width;
    int widest = 0;
    for (const std::string& text : originals) {
        widest = std::max(widest, width(text.substr(0, text.find('\t')) + " "));
    }
    ASSERT_EQ(pMenu->m_items.size(), originals.size());
    for (size_t i = 0; i < originals.size(); ++i) {
        const std::string text = pMenu->m_items[i]->GetAnsiText();
        const size_t tab = originals[i].find('\t');
        if (tab == std::string::npos) {
            EXPECT_EQ(text, originals[i]);
            continue;
        }
        const size_t newTab = text.find('\t');
        ASSERT_NE(newTab, std::string::npos);
        const std::string left = text.substr(0, newTab);
        EXPECT_EQ(text.substr(newTab), originals[i].substr(tab));
        EXPECT_EQ(left.substr(0, tab), originals[i].substr(0, tab));
        EXPECT_EQ(left.find_first_not_of(' ', tab), std::string::npos) << "only spaces are added";
        EXPECT_GE(width(left), widest) << text;
        if (left.size() > tab) {
            EXPECT_LT(width(left.substr(0, left.size() - 1)), widest) << text;
        }
    }
}

TEST(VeltMenuModel, AcceleratorsAlignPerPopup) {
    VeltMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_ACCELERATORS));
    VeltMenu* pEdit = menu.GetSubMenu(0);
    ASSERT_NE(pEdit, nullptr);
    ExpectAligned(pEdit, {"Cut\tCtrl+X", "Paste special\tCtrl+Shift+V", "No accelerator here, but long",
                          "Go\tF5", "Sub"});
    VeltMenu* pSub = pEdit->GetSubMenu(4);
    ASSERT_NE(pSub, nullptr);
    ExpectAligned(pSub, {"Wide sub item\tF6", "s\tF7"});
}

// Texts converted as in a process of code page 936, an older Chinese system's, while the object lives.
struct CodePage936 {
    CodePage936() { CSystemText::SetCodePage(936); }
    ~CodePage936() { CSystemText::SetCodePage(0); }
};

TEST(VeltMenuModel, AlignmentWritesTheDefaultCharacterForWhatTheCodePageLacks) {
    const CodePage936 codePage;
    VeltMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendItem(L"\u0E01\tX", 0, 1);
    menu.AppendItem(L"\u0E01", 0, 2);
    menu.AlignAccelerators();
    EXPECT_EQ(menu.m_items[0]->GetText()[0], L'?');
    EXPECT_EQ(Text(*menu.m_items[1]), L"\u0E01");
}

TEST(VeltMenuModel, SearchFindsEveryOccurrenceDepthFirst) {
    VeltMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_SEARCH));
    VeltMenu* pA = menu.GetSubMenu(0);
    ASSERT_NE(pA, nullptr);
    VeltMenu* pA1 = pA->GetSubMenu(1);
    VeltMenu* pB = menu.GetSubMenu(2);
    ASSERT_NE(pA1, nullptr);
    ASSERT_NE(pB, nullptr);

    const std::vector<std::pair<VeltMenu*, int>> expected = {{pA, 0}, {pA1, 1}, {pA, 2}, {&menu, 1}, {pB, 1}};
    std::vector<std::pair<VeltMenu*, int>> found;
    std::vector<VeltMenu*> visitedMenus;
    std::vector<UINT> visitedPositions;
    int pos = -2;
    VeltMenu* pMenu = menu.FindMenuOfCommand(100, &pos);
    while (pMenu != nullptr && found.size() < 10) {
        found.push_back({pMenu, pos});
        visitedMenus.push_back(pMenu);
        visitedPositions.push_back(static_cast<UINT>(pos));
        pMenu = menu.FindNextMenuOfCommand(100, &pos, visitedMenus, visitedPositions);
    }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(pos, -1);

    EXPECT_EQ(menu.FindMenuOfCommand(300, &pos), pB);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(menu.FindMenuOfCommand(12345, &pos), nullptr);
    EXPECT_EQ(pos, -1);
}

TEST(VeltMenuModel, SharedImagesAreFoundByCommand) {
    VeltMenu::s_imageCommandIds = {5, 7, 7, 7, 7, 9};
    EXPECT_EQ(VeltMenu::FindSharedImage(7), 1);
    EXPECT_EQ(VeltMenu::FindSharedImage(9), 5);
    EXPECT_EQ(VeltMenu::FindSharedImage(8), -1);
    VeltMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_TRUE(menu.AppendItem(L"seven", 0, 7));
    EXPECT_EQ(menu.m_items[0]->m_imageIndex, 1);
    VeltMenu::s_imageCommandIds.clear();
}

TEST(VeltMenuModel, AppendItemFlags) {
    VeltMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_TRUE(menu.AppendItem(L"a", MF_CHECKED | MF_GRAYED, 3));
    EXPECT_TRUE(menu.AppendItem(L"sep", MF_CHECKED | MF_BYPOSITION, 0));
    EXPECT_TRUE(menu.AppendItem(nullptr, MF_CHECKED, 0));
    EXPECT_EQ(menu.m_items[0]->m_flags, static_cast<UINT>(MF_CHECKED | MF_GRAYED | MF_OWNERDRAW));
    EXPECT_EQ(menu.m_items[1]->m_flags, static_cast<UINT>(MF_SEPARATOR | MF_OWNERDRAW | MF_BYPOSITION));
    EXPECT_EQ(menu.m_items[2]->m_flags, static_cast<UINT>(MF_SEPARATOR | MF_OWNERDRAW));
    EXPECT_EQ(menu.m_items[2]->GetText(), nullptr);
    EXPECT_TRUE(menu.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED);
}

TEST(VeltMenuModel, PopupFlaggedAsEndClosesItsParent) {
    VeltMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_RAW_END));
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    VeltMenu* pTop = menu.GetSubMenu(0);
    ASSERT_NE(pTop, nullptr);
    ASSERT_EQ(pTop->GetMenuItemCount(), 2);
    EXPECT_EQ(pTop->GetMenuItemID(0), 1u);
    VeltMenu* pSub = pTop->GetSubMenu(1);
    ASSERT_NE(pSub, nullptr);
    ASSERT_EQ(pSub->GetMenuItemCount(), 1);
    EXPECT_EQ(pSub->GetMenuItemID(0), 2u);
    int pos = 0;
    EXPECT_EQ(menu.FindMenuOfCommand(99, &pos), nullptr);
}

TEST(VeltMenuModel, BadTemplatesFailAndLeaveTheMenuAsItWas) {
    VeltMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TRAYMENU));
    const HMENU hBefore = menu.m_hMenu;
    const HMENU hPopup = menu.GetSubMenu(0)->m_hMenu;
    EXPECT_FALSE(menu.LoadMenu(IDM_TEST_TRUNCATED));
    EXPECT_FALSE(menu.LoadMenu(IDM_TEST_MISSING));
    EXPECT_EQ(menu.m_hMenu, hBefore);
    EXPECT_EQ(menu.GetSubMenu(0)->m_hMenu, hPopup);
    EXPECT_EQ(menu.m_items.size(), 1u);
    EXPECT_TRUE(::IsMenu(hPopup));
}

TEST(VeltMenuModel, DestroyMenuTakesThePopupsWithIt) {
    VeltMenu menu;
    EXPECT_FALSE(menu.DestroyMenu());
    EXPECT_EQ(menu.m_hMenu, nullptr);

    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_SEARCH));
    std::vector<HMENU> handles = {menu.m_hMenu, menu.GetSubMenu(0)->m_hMenu,
                                  menu.GetSubMenu(0)->GetSubMenu(1)->m_hMenu, menu.GetSubMenu(2)->m_hMenu};
    // Loading again empties the object first.
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_SEARCH));
    for (HMENU h : handles) {
        EXPECT_FALSE(::IsMenu(h));
        EXPECT_EQ(CMenu::FromHandlePermanent(h), nullptr);
    }
    handles = {menu.m_hMenu, menu.GetSubMenu(0)->m_hMenu, menu.GetSubMenu(2)->m_hMenu};
    EXPECT_TRUE(menu.DestroyMenu());
    for (HMENU h : handles) {
        EXPECT_FALSE(::IsMenu(h));
        EXPECT_EQ(CMenu::FromHandlePermanent(h), nullptr);
    }
    EXPECT_TRUE(menu.m_items.empty());
    EXPECT_TRUE(menu.m_popupHandles.empty());
    EXPECT_FALSE(menu.DestroyMenu());
}

TEST(VeltMenuModel, RecordTextConversions) {
    VeltMenuData record;
    EXPECT_EQ(record.GetAnsiText(), "");
    record.SetAnsiText("保存\tCtrl+S");
    EXPECT_EQ(Text(record), L"保存\tCtrl+S");
    EXPECT_EQ(record.GetAnsiText(), "保存\tCtrl+S");
    record.SetText(record.GetText());
    EXPECT_EQ(Text(record), L"保存\tCtrl+S");
    // Thai: UTF-8, the process's code page, has it; 936 has not.
    record.SetText(L"\u0E01x");
    EXPECT_EQ(record.GetAnsiText(), "\xE0\xB8\x81x");
    {
        const CodePage936 codePage;
        EXPECT_EQ(record.GetAnsiText(), "?x");
        record.SetAnsiText("\xB1\xA3\xB4\xE6"); // "保存" in code page 936
        EXPECT_EQ(Text(record), L"保存");
    }
    record.SetAnsiText(nullptr);
    EXPECT_EQ(record.GetText(), nullptr);
}

} // namespace
