// Pieces of the main dialog run inside the test: the system menu it builds.
#include <gtest/gtest.h>

#include "app/CCaptureDlg.h"
#include "res/resource.h"

namespace {

TEST(MainDialog, SystemMenuEndsWithSeparatorAndAboutItem) {
    class Probe : public CCaptureDlg {
    public:
        BOOL OnInitDialog() override {
            CCaptureDlg::OnInitDialog();
            HMENU hSys = ::GetSystemMenu(m_hWnd, FALSE);
            const int n = ::GetMenuItemCount(hSys);
            m_lastId = ::GetMenuItemID(hSys, n - 1);
            char text[64] = {};
            ::GetMenuStringA(hSys, static_cast<UINT>(n - 1), text, sizeof text, MF_BYPOSITION);
            m_lastText = text;
            MENUITEMINFOA mii{};
            mii.cbSize = sizeof mii;
            mii.fMask = MIIM_FTYPE;
            ::GetMenuItemInfoA(hSys, static_cast<UINT>(n - 2), TRUE, &mii);
            m_separatorBefore = (mii.fType & MFT_SEPARATOR) != 0;
            EndDialog(IDCANCEL);
            return TRUE;
        }
        UINT m_lastId = 0;
        std::string m_lastText;
        bool m_separatorBefore = false;
    } dlg;
    dlg.DoModal();
    EXPECT_EQ(dlg.m_lastId, static_cast<UINT>(IDM_SYS_ABOUT));
    EXPECT_EQ(dlg.m_lastText, "关于 Quillet(&A)...");
    EXPECT_TRUE(dlg.m_separatorBefore);
}

} // namespace
