// The framework's entry points check their callers' programmer errors in the test builds: a null or dead
// window, a missing menu. A handler that throws shows each check firing without ending the test program.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/Afx.h"
#include "framework/AfxAssert.h"
#include "framework/CBitmapDC.h"

namespace {

struct AssertFired {
    std::string expr;
};

void ThrowFired(const char* lpszExpr, const char*, int) {
    throw AssertFired{lpszExpr};
}

class Asserts : public ::testing::Test {
protected:
    void SetUp() override { m_pfnSaved = AfxSetAssertHandler(ThrowFired); }
    void TearDown() override { AfxSetAssertHandler(m_pfnSaved); }

    // The expression of the check that stopped call, or "" when none did.
    static std::string FiredBy(const std::function<void()>& call) {
        try {
            call();
        } catch (const AssertFired& fired) {
            return fired.expr;
        }
        return {};
    }

    // A window that existed and is gone.
    static HWND DeadWindow() {
        HWND hWnd =
            ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ::DestroyWindow(hWnd);
        return hWnd;
    }

private:
    AfxAssertHandler m_pfnSaved = nullptr;
};

TEST_F(Asserts, FireOnNullOrDeadWindowsAndMissingMenus) {
    const HWND hDead = DeadWindow();
    ASSERT_FALSE(::IsWindow(hDead));
    CWnd dead(hDead);
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    CMenu noMenu;
    // A live window for the menu case, so that only the missing menu can stop the call.
    const HWND hLive =
        ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(::IsWindow(hLive));
    CWnd live(hLive);
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"paint without a window", [] { CPaintDC dc(nullptr); }},
        {"paint a dead window", [&] { CPaintDC dc(&dead); }},
        {"track a popup for no window", [&] { popup.TrackPopupMenu(0, 0, 0, nullptr); }},
        {"track a popup for a dead window", [&] { popup.TrackPopupMenu(0, 0, 0, &dead); }},
        {"track a menu object without a menu", [&] { noMenu.TrackPopupMenu(0, 0, 0, &live); }},
        {"subclass an item of no parent",
         [] {
             CButton button;
             button.SubclassDlgItem(1, nullptr);
         }},
        {"centre a dead window", [&] { dead.CenterWindow(); }},
        {"restyle a dead window", [&] { dead.ModifyStyle(0, WS_BORDER); }},
        {"create a second window for one object",
         [&] { dead.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr); }},
        {"a second canvas in one bitmap DC",
         [] {
             CClientDC screen(nullptr);
             CBitmapDC canvas;
             canvas.Create(screen, 1, 1);
             canvas.Create(screen, 1, 1);
         }},
    };
    for (const auto& c : cases) {
        EXPECT_NE(FiredBy(c.call), "") << c.name;
    }
    ::DestroyWindow(hLive);
}

TEST_F(Asserts, ReportTheFailedExpressionAndStayQuietWhenItHolds) {
    EXPECT_EQ(FiredBy([] { AFX_ASSERT(1 + 1 == 3); }), "1 + 1 == 3");
    EXPECT_EQ(FiredBy([] { AFX_ASSERT(1 + 1 == 2); }), "");
}

} // namespace
