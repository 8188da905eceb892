// The scoped selector and the owning GDI wrappers put back and free what they handle.
#include <gtest/gtest.h>

#include "framework/Afx.h"

namespace {

TEST(ScopedSelect, RestoresThePreviousObjectIntoTheSameDC) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(static_cast<HDC>(nullptr)));
    const HGDIOBJ original = ::GetCurrentObject(dc, OBJ_PEN);
    CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
    {
        CScopedSelect select(dc, pen);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen.GetSafeHandle());
        EXPECT_EQ(select.Previous(), original);
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), original);
}

TEST(GdiObject, OwnerDeletesAndMoveTransfersOwnership) {
    HBRUSH hBrush = nullptr;
    {
        CBrush a(RGB(1, 2, 3));
        hBrush = a;
        CBrush b(std::move(a));
        EXPECT_EQ(a.GetSafeHandle(), nullptr);
        EXPECT_EQ(b.GetSafeHandle(), hBrush);
        EXPECT_NE(::GetObjectType(hBrush), 0u);
    }
    EXPECT_EQ(::GetObjectType(hBrush), 0u);

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 1, nullptr));
    HBITMAP hKept = bitmap.Detach();
    EXPECT_FALSE(bitmap.DeleteObject());
    EXPECT_NE(::GetObjectType(hKept), 0u);
    ::DeleteObject(hKept);
}

TEST(DC, MemoryDCIsDeletedButBorrowedDCIsNot) {
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = nullptr;
    {
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(hScreen));
        hMem = mem;
        CDC* pBorrowed = CDC::FromHandle(hScreen);
        EXPECT_EQ(pBorrowed->m_hDC, hScreen);
    }
    EXPECT_EQ(::GetObjectType(hMem), 0u);
    EXPECT_NE(::GetObjectType(hScreen), 0u);
    ::ReleaseDC(nullptr, hScreen);
}

} // namespace
