// Toolbar pictures and the shared image store, with the program's tray menu and toolbar and with test
// toolbars over strips of plainly coloured cells. The store is one per process: each test works with
// commands of its own and checks what it changes.
#include <gtest/gtest.h>

#include <vector>

#include "MenuTestIds.h"
#include "TestCanvas.h"
#include "framework/CScopedSelect.h"
#include "menu/OsVersionClassifier.h"
#include "menu/VeltMenu.h"
#include "resource.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// Also checks that the image list and the command list have equal lengths. An image's index is
// used in both, so they have to grow together.
size_t StoreSize() {
    EXPECT_EQ(static_cast<size_t>(VeltMenu::s_imageList.GetImageCount()), VeltMenu::s_imageCommandIds.size());
    return VeltMenu::s_imageCommandIds.size();
}

// Image `index` of the store drawn over the button face.
std::vector<COLORREF> StoreImage(int index) {
    // The canvas starts in the button face colour, so pixels masked out by the transparent draw
    // show that colour and can be compared with a plain copy of the toolbar's bitmap.
    TestCanvas canvas(16, 15, ::GetSysColor(COLOR_BTNFACE));
    VeltMenu::s_imageList.Draw(canvas.DC(), index, POINT{0, 0}, ILD_TRANSPARENT);
    return canvas.Pixels();
}

// The record of the item at `position` of `pMenu`, checking that the system still holds it as the item's
// data.
VeltMenuData* Record(VeltMenu* pMenu, int position) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    ::GetMenuItemInfoA(pMenu->m_hMenu, static_cast<UINT>(position), TRUE, &info);
    // The menu keeps ownership of the record; the pointer returned is good only while the menu and
    // that item exist.
    VeltMenuData* pRecord = pMenu->m_items[static_cast<size_t>(position)].get();
    EXPECT_EQ(info.dwItemData, reinterpret_cast<ULONG_PTR>(pRecord)) << "position " << position;
    return pRecord;
}

class MenuToolbar : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedVersion = VeltMenu::s_osVersion;
        m_savedThemed = VeltMenu::s_drawModeThemed;
        m_savedUnthemed = VeltMenu::s_drawModeUnthemed;
        // With a version other than XP the unthemed mode decides, so the result does not depend on
        // the theme of the machine running the tests.
        VeltMenu::s_osVersion = OsVersionClassifier::OsNtOther;
    }
    void TearDown() override {
        VeltMenu::s_osVersion = m_savedVersion;
        VeltMenu::s_drawModeThemed = m_savedThemed;
        VeltMenu::s_drawModeUnthemed = m_savedUnthemed;
    }
    // Sets both modes alike, so the style holds whether or not the menu counts as themed. SetUp
    // has already saved the values this overwrites.
    static void UseStyle(bool xp) {
        VeltMenu::s_drawModeThemed = xp ? VeltMenu::DrawModeXp : VeltMenu::DrawModeClassic;
        VeltMenu::s_drawModeUnthemed = VeltMenu::s_drawModeThemed;
    }

private:
    int m_savedVersion = 0;
    int m_savedThemed = 0;
    int m_savedUnthemed = 0;
};

TEST_F(MenuToolbar, TrayToolbarGivesEachCommandItsPictureWithItsVariantGroup) {
    UseStyle(true);
    // Positions count the separators of the menu, cells do not: the third command is at position 4
    // but uses cell 2 of the bitmap.
    const struct {
        UINT command;
        int position;
        int cell;
    } pictures[] = {{ID_TRAY_SHOWHIDE, 0, 0},
                    {ID_TRAY_CAPTURE, 2, 1},
                    {ID_TRAY_SAVE, 4, 2},
                    {ID_TRAY_ABOUT, 6, 3},
                    {ID_TRAY_EXIT, 8, 4}};
    for (const auto& p : pictures) {
        // The store outlives a single test, so this makes sure none of the commands has a picture
        // yet. One already stored would be replaced in place, and the growth counted below would
        // come out short.
        ASSERT_EQ(VeltMenu::FindSharedImage(p.command), -1);
    }
    const size_t before = StoreSize();
    const UINT ids[] = {IDR_TRAYTOOLBAR};

    VeltMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TRAYMENU));
    VeltMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    ASSERT_TRUE(pPopup->LoadToolbars(ids, 1));
    // In the XP style a command takes four images, so five commands add 20.
    EXPECT_EQ(StoreSize(), before + 20);

    // The pictures of the toolbar's bitmap, cell by cell, drawn another way.
    CBitmap strip;
    ASSERT_TRUE(strip.Attach(VeltMenu::LoadImageResource(IDR_TRAYTOOLBAR)));
    BITMAP info{};
    strip.GetBitmap(&info);
    // Five cells of 16 pixels make 80. A bitmap of another width would make the cell offsets used
    // below meaningless.
    ASSERT_EQ(info.bmWidth, 80);
    ASSERT_EQ(info.bmHeight, 15);
    CDC stripDC;
    stripDC.CreateCompatibleDC(static_cast<HDC>(nullptr));
    // Declared after the DC and the bitmap, so it is destroyed before either of them.
    CScopedSelect selectStrip(stripDC, strip);

    for (const auto& p : pictures) {
        VeltMenuData* pRecord = Record(pPopup, p.position);
        const int index = pRecord->m_imageIndex;
        ASSERT_EQ(index, VeltMenu::FindSharedImage(p.command)) << p.command;
        // An exact comparison: owner drawing must be the only flag in the record.
        EXPECT_EQ(pRecord->m_flags, static_cast<UINT>(MF_OWNERDRAW)) << p.command;
        // The four variants sit next to each other under the same command, and FindSharedImage
        // gives the first of them.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(VeltMenu::s_imageCommandIds[static_cast<size_t>(index + k)], p.command);
        }
        EXPECT_TRUE(VeltMenu::HasImageVariants(index));
        TestCanvas cell(16, 15, ::GetSysColor(COLOR_BTNFACE));
        // Copies the cell straight from the strip: cell 4 starts at x = 64. The stored image must
        // match it pixel for pixel, which also shows that the first image of a group is the plain
        // picture.
        cell.DC()->BitBlt(0, 0, 16, 15, stripDC, 16 * p.cell, 0, SRCCOPY);
        EXPECT_EQ(StoreImage(index), cell.Pixels()) << "command " << p.command;
    }
    for (int separator : {1, 3, 5, 7}) {
        EXPECT_EQ(Record(pPopup, separator)->m_imageIndex, -1);
    }

    // A second menu: the items find their pictures at once, and loading again adds nothing.
    VeltMenu second;
    ASSERT_TRUE(second.LoadMenu(IDR_TRAYMENU));
    VeltMenu* pSecond = second.GetSubMenu(0);
    ASSERT_TRUE(pSecond->LoadToolbars(ids, 1));
    // The count is still 20 above the start, not 40: the commands were found in the store and
    // their images reused.
    EXPECT_EQ(StoreSize(), before + 20);
    for (const auto& p : pictures) {
        EXPECT_EQ(Record(pSecond, p.position)->m_imageIndex, Record(pPopup, p.position)->m_imageIndex);
    }
}

TEST_F(MenuToolbar, ToolbarStartingWithASeparator) {
    UseStyle(false);
    VeltMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_PICTURES));
    VeltMenu* pPopup = menu.GetSubMenu(0);
    const size_t before = StoreSize();
    ASSERT_TRUE(pPopup->LoadToolbar(IDR_TEST_LEADING_SEPARATOR));
    // In the classic style a button adds a single image, so two buttons add 2. The separator adds
    // none.
    EXPECT_EQ(StoreSize(), before + 2);
    // Entries 0, 501, 502: the first button takes the picture numbered by its position, 1, and the second
    // its own number, 1, as well.
    for (int position : {0, 1}) {
        const int index = Record(pPopup, position)->m_imageIndex;
        ASSERT_GE(index, 0);
        EXPECT_FALSE(VeltMenu::HasImageVariants(index));
        EXPECT_EQ(StoreImage(index), std::vector<COLORREF>(16 * 15, kGreen)) << position;
    }
}

// The toolbar is loaded into the outer popup only, yet the item in its submenu gets the picture
// too, so the search for a command has to go down into submenus and must not stop at the first
// match.
TEST_F(MenuToolbar, CommandThatAppearsTwiceGetsItsPictureInBothPlaces) {
    UseStyle(false);
    VeltMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_PICTURES));
    VeltMenu* pPopup = menu.GetSubMenu(0);
    VeltMenu* pSub = pPopup->GetSubMenu(4);
    ASSERT_NE(pSub, nullptr);
    ASSERT_TRUE(pPopup->LoadToolbar(IDR_TEST_TWICE));
    VeltMenuData* pOuter = Record(pPopup, 2);
    VeltMenuData* pInner = Record(pSub, 0);
    // Both items hold the same index, so this check is needed first: two items without a picture
    // would also be equal, at -1.
    ASSERT_GE(pOuter->m_imageIndex, 0);
    EXPECT_EQ(pInner->m_imageIndex, pOuter->m_imageIndex);
    EXPECT_EQ(StoreImage(pOuter->m_imageIndex), std::vector<COLORREF>(16 * 15, kGreen));
    // Each item keeps its own text: the system's item data is still each one's own record.
    EXPECT_EQ(pOuter->GetAnsiText(), "twice, outer");
    EXPECT_EQ(pInner->GetAnsiText(), "twice, inner");
    EXPECT_EQ(pOuter->m_flags, static_cast<UINT>(MF_OWNERDRAW));
    EXPECT_EQ(pInner->m_flags, static_cast<UINT>(MF_OWNERDRAW));
    // The neighbouring submenu item has a picture of its own, in red, so the shared command did
    // not take over the whole submenu.
    EXPECT_EQ(StoreImage(Record(pSub, 1)->m_imageIndex), std::vector<COLORREF>(16 * 15, kRed));
}

TEST_F(MenuToolbar, PicturesOfAnotherSizeAreCutInSixteenPixelCellsAndFailedToolbarsDoNotStopTheOthers) {
    UseStyle(false);
    VeltMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_PICTURES));
    VeltMenu* pPopup = menu.GetSubMenu(0);
    VeltMenu* pSub = pPopup->GetSubMenu(4);
    ASSERT_EQ(VeltMenu::FindSharedImage(ID_TEST_WIDE_0), -1);
    const UINT ids[] = {IDR_TEST_MISSING, IDR_TEST_COUNT_PAST_END, IDR_TEST_WIDE};
    // The result is false because two of the toolbars fail, but the third, listed after them, must
    // still be loaded.
    EXPECT_FALSE(pPopup->LoadToolbars(ids, 3));
    // 20-pixel cells red, green, blue, cut at 0, 16 and 32.
    const struct {
        int position;
        int boundary; // first column of the second colour
        COLORREF left;
        COLORREF right;
    } cells[] = {{2, 16, kRed, kRed}, {3, 4, kRed, kGreen}, {4, 8, kGreen, kBlue}};
    for (const auto& c : cells) {
        const int index = Record(pSub, c.position)->m_imageIndex;
        ASSERT_GE(index, 0) << c.position;
        const std::vector<COLORREF> image = StoreImage(index);
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Pixels are stored row by row, 16 to a row.
                EXPECT_EQ(image[static_cast<size_t>(y * 16 + x)], x < c.boundary ? c.left : c.right)
                    << "position " << c.position << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(MenuToolbar, ToolbarsThatCannotBeReadChangeNothing) {
    UseStyle(true);
    VeltMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_PICTURES));
    VeltMenu* pPopup = menu.GetSubMenu(0);
    const size_t before = StoreSize();
    // The count runs past the end of the resource.
    EXPECT_FALSE(pPopup->LoadToolbar(IDR_TEST_COUNT_PAST_END));
    EXPECT_FALSE(pPopup->LoadToolbar(IDR_TEST_NO_BITMAP));
    EXPECT_FALSE(pPopup->LoadToolbar(IDR_TEST_MISSING));
    // A toolbar without buttons and an empty list of toolbars count as success, unlike the three
    // failures above.
    EXPECT_TRUE(pPopup->LoadToolbar(IDR_TEST_EMPTY));
    EXPECT_TRUE(pPopup->LoadToolbars(nullptr, 0));
    EXPECT_EQ(StoreSize(), before);
    // A failed load must not leave part of its work behind: the commands stay out of the store and
    // the items below keep -1.
    EXPECT_EQ(VeltMenu::FindSharedImage(ID_TEST_PAST_END_0), -1);
    EXPECT_EQ(VeltMenu::FindSharedImage(ID_TEST_PAST_END_1), -1);
    for (int position : {5, 6}) {
        EXPECT_EQ(Record(pPopup, position)->m_imageIndex, -1);
    }
}

TEST_F(MenuToolbar, StoreOnlyGrowsAndReplacesInPlace) {
    CImageList source;
    ASSERT_TRUE(source.Create(16, 15, ILC_COLORDDB | ILC_MASK, 1, 1));
    // Gives the source two images, red at index 0 and blue at index 1. The later calls switch from
    // 0 to 1 so that a replacement shows as a change of colour.
    for (COLORREF c : {kRed, kBlue}) {
        CBitmap bitmap;
        TestCanvas::MakeBitmap(&bitmap, 16, 15, std::vector<COLORREF>(16 * 15, c));
        ASSERT_GE(source.Add(bitmap, ::GetSysColor(COLOR_BTNFACE)), 0);
    }
    const UINT classicFirst = 50001;
    const UINT xpFirst = 50002;
    const size_t before = StoreSize();

    UseStyle(false);
    const int single = VeltMenu::AddSharedImage(&source, 0, classicFirst);
    // A new command is appended, so its index is the size the store had before.
    EXPECT_EQ(single, static_cast<int>(before));
    UseStyle(true);
    const int group = VeltMenu::AddSharedImage(&source, 0, xpFirst);
    EXPECT_EQ(group, static_cast<int>(before + 1));
    // One image for the classic command and four for the XP one.
    EXPECT_EQ(StoreSize(), before + 5);

    // Stored again, under either style, in place: a single image stays single, a group stays a group.
    EXPECT_EQ(VeltMenu::AddSharedImage(&source, 1, classicFirst), single);
    EXPECT_EQ(VeltMenu::AddSharedImage(&source, 1, xpFirst), group);
    UseStyle(false);
    // The classic style is now on, but the command already owns a group. Shrinking it to one image
    // would shift the indexes of later images, which menu records hold.
    EXPECT_EQ(VeltMenu::AddSharedImage(&source, 1, xpFirst), group);
    EXPECT_EQ(StoreSize(), before + 5);
    EXPECT_FALSE(VeltMenu::HasImageVariants(single));
    EXPECT_TRUE(VeltMenu::HasImageVariants(group));
    // Blue shows that the pictures were really replaced; the returned indexes alone would also fit
    // a call that did nothing.
    EXPECT_EQ(StoreImage(single), std::vector<COLORREF>(16 * 15, kBlue));
    EXPECT_EQ(StoreImage(group), std::vector<COLORREF>(16 * 15, kBlue));

    // A picture that cannot be taken from the source changes nothing.
    EXPECT_EQ(VeltMenu::AddSharedImage(&source, 7, 50003), -1);
    EXPECT_EQ(StoreSize(), before + 5);
}

TEST_F(MenuToolbar, CommandMissingFromTheMenuStillEntersTheStore) {
    UseStyle(false);
    CImageList source;
    ASSERT_TRUE(source.Create(16, 15, ILC_COLORDDB | ILC_MASK, 1, 1));
    CBitmap bitmap;
    TestCanvas::MakeBitmap(&bitmap, 16, 15, std::vector<COLORREF>(16 * 15, kRed));
    ASSERT_GE(source.Add(bitmap, ::GetSysColor(COLOR_BTNFACE)), 0);
    VeltMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendItem(L"a", 0, 60001));
    const size_t before = StoreSize();
    // False means that no item of this menu has command 60002. The picture is stored all the same,
    // so a menu that gets the command later can find it.
    EXPECT_FALSE(menu.SetItemImage(60002, &source, 0));
    EXPECT_EQ(StoreSize(), before + 1);
    EXPECT_EQ(VeltMenu::FindSharedImage(60002), static_cast<int>(before));
    EXPECT_EQ(menu.GetMenuItemCount(), 1);
    // The item that is there, command 60001, must not pick up the other command's picture.
    EXPECT_EQ(menu.m_items[0]->m_imageIndex, -1);
}

} // namespace
