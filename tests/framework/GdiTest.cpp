// The scoped selector and the owning GDI wrappers put back and free what they handle.
#include <gtest/gtest.h>

#include "framework/Afx.h"
#include "framework/CBitmapDC.h"

namespace {

TEST(ScopedSelect, RestoresThePreviousObjectIntoTheSameDC) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(static_cast<HDC>(nullptr)));
    const HGDIOBJ original = ::GetCurrentObject(dc, OBJ_PEN);
    // The pen is declared outside the inner block so it outlives the selector. GDI does not delete
    // a pen that is still selected into a DC, so the old one must be back before the pen's
    // destructor runs.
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
        // A plain copy of the handle owns nothing. It lets the test ask about the brush after both
        // wrappers are gone.
        hBrush = a;
        CBrush b(std::move(a));
        // The moved-from wrapper holds null, so only b deletes the brush when the block ends.
        EXPECT_EQ(a.GetSafeHandle(), nullptr);
        EXPECT_EQ(b.GetSafeHandle(), hBrush);
        EXPECT_NE(::GetObjectType(hBrush), 0u);
    }
    // GetObjectType returns 0 for a handle that no longer names a GDI object, which makes it the
    // liveness check throughout these tests.
    EXPECT_EQ(::GetObjectType(hBrush), 0u);

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 1, nullptr));
    // Detach passes ownership to the caller: the wrapper then has nothing to delete, and the test
    // must free the bitmap itself.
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
        // The borrowed wrapper must leave the screen DC alive, because a DC from GetDC is given
        // back with ReleaseDC at the end.
        CDC* pBorrowed = CDC::FromHandle(hScreen);
        EXPECT_EQ(pBorrowed->m_hDC, hScreen);
    }
    EXPECT_EQ(::GetObjectType(hMem), 0u);
    EXPECT_NE(::GetObjectType(hScreen), 0u);
    ::ReleaseDC(nullptr, hScreen);
}

TEST(BitmapDC, HoldsItsBitmapAndPutsBackWhatTheDCHadBefore) {
    HDC hMem = nullptr;
    HBITMAP hBitmap = nullptr;
    {
        CClientDC screen(nullptr);
        CBitmapDC canvas;
        ASSERT_TRUE(canvas.Create(screen, 8, 4));
        hMem = canvas;
        hBitmap = canvas.GetBitmap();
        EXPECT_EQ(::GetCurrentObject(hMem, OBJ_BITMAP), hBitmap);
        BITMAP bm{};
        ASSERT_TRUE(::GetObjectA(hBitmap, sizeof bm, &bm));
        EXPECT_EQ(bm.bmWidth, 8);
        EXPECT_EQ(bm.bmHeight, 4);
        // A new memory DC holds the stock one-pixel bitmap, as another new one shows: that is what goes back.
        CDC fresh;
        ASSERT_TRUE(fresh.CreateCompatibleDC(screen));
        const HGDIOBJ hPrevious = canvas.GetPreviousBitmap();
        EXPECT_EQ(hPrevious, ::GetCurrentObject(fresh, OBJ_BITMAP));
        // Delete takes the canvas's own bitmap with it, selected out first, and leaves the one put back.
        canvas.Delete();
        EXPECT_EQ(canvas.GetSafeHdc(), nullptr);
        EXPECT_EQ(canvas.GetBitmap(), nullptr);
        EXPECT_EQ(::GetObjectType(hBitmap), 0u);
        // A second Create after Delete shows the object is reusable. This canvas is left for the
        // destructor to free, so both handles are read again for the checks below.
        ASSERT_TRUE(canvas.Create(screen, 2, 2));
        hMem = canvas;
        hBitmap = canvas.GetBitmap();
    }
    EXPECT_EQ(::GetObjectType(hMem), 0u);
    EXPECT_EQ(::GetObjectType(hBitmap), 0u);
}

TEST(BitmapDC, KeepsNothingWhenTheBitmapCannotBeMade) {
    CClientDC screen(nullptr);
    CBitmapDC canvas;
    // 2^20 by 2^20 is 2^40 pixels, 128 GiB even at one bit each, so the bitmap cannot be
    // allocated.
    EXPECT_FALSE(canvas.Create(screen, 1 << 20, 1 << 20));
    EXPECT_EQ(canvas.GetSafeHdc(), nullptr);
    EXPECT_EQ(canvas.GetBitmap(), nullptr);
    EXPECT_EQ(canvas.GetPreviousBitmap(), nullptr);
}

} // namespace
