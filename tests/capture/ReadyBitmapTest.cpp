// CReadyBitmap: which sizes it holds a bitmap for, and when it keeps the one it has.
#include <gtest/gtest.h>

#include "capture/CReadyBitmap.h"

namespace {

TEST(ReadyBitmap, HoldsABitmapOfTheSizeLastAskedForAndKeepsOneThatFits) {
    struct Case {
        const char* what;
        int nWidth;
        int nHeight;
        bool bHeld;
        bool bSameAsBefore;
    };
    const Case cases[] = {
        {"a first size", 300, 200, true, false},
        {"the same size again", 300, 200, true, true},
        {"one pixel wider", 301, 200, true, false},
        {"empty", 0, 0, false, false},
        {"negative", -40, 200, false, false},
        {"more than it holds ready (4 bytes a pixel)", 4096, 4097, false, false},
        {"as much as it holds ready", 4096, 4096, true, false},
        {"wider than a 32-bit product", 70000, 70000, false, false},
    };
    CReadyBitmap ready;
    HBITMAP hBefore = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ready.Prepare(c.nWidth, c.nHeight);
        const HBITMAP hHeld = ready.GetSafeHandle();
        EXPECT_EQ(hHeld != nullptr, c.bHeld);
        if (c.bSameAsBefore) {
            EXPECT_EQ(hHeld, hBefore);
        }
        BITMAP bm{};
        if (c.bHeld && ::GetObjectA(hHeld, sizeof bm, &bm) != 0) {
            EXPECT_EQ(bm.bmWidth, c.nWidth);
            EXPECT_EQ(bm.bmHeight, c.nHeight);
        }
        hBefore = hHeld;
    }
    const CBitmap taken = ready.Take();
    EXPECT_EQ(taken.GetSafeHandle(), hBefore);
    EXPECT_EQ(ready.GetSafeHandle(), nullptr) << "handed over, not shared";
}

} // namespace
