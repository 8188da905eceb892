// No C++ exception crosses the system's frames: a handler that throws is stopped at the window or dialog
// procedure, which answers with the failure result, and the window goes on working.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/Afx.h"
#include "framework/CThreadState.h"

namespace {

constexpr UINT IDD_TEST = 200;
constexpr UINT WM_THROW = WM_APP + 20;
constexpr UINT WM_ANSWER = WM_APP + 21;

// Throws from the handlers chosen by its flags; counts the paint requests it gets.
class ThrowingFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    LRESULT OnAnswer(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) * 2; }
    int OnCreate(LPCREATESTRUCT) {
        if (m_bThrowOnCreate) {
            throw std::bad_alloc();
        }
        return 0;
    }
    void OnPaint() {
        ++m_nPaints;
        throw std::runtime_error("paint failed");
    }
    bool m_bThrowOnCreate = false;
    int m_nPaints = 0;
};

BEGIN_MESSAGE_MAP(ThrowingFrame, CFrameWnd)
ON_MESSAGE(WM_THROW, OnThrow)
ON_MESSAGE(WM_ANSWER, OnAnswer)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(SystemFrame, AThrowingHandlerAnswers0AndTheWindowGoesOn) {
    auto* pFrame = new ThrowingFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "throwing", WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 110)));
    const MSG before = CThreadState::Get().m_currentMsg;
    LRESULT result = -1;
    EXPECT_NO_THROW(result = ::SendMessageA(pFrame->m_hWnd, WM_THROW, 0, 0));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(CThreadState::Get().m_currentMsg.message, before.message);
    EXPECT_EQ(::SendMessageA(pFrame->m_hWnd, WM_ANSWER, 21, 0), 42);
    pFrame->DestroyWindow();
}

TEST(SystemFrame, APaintThatThrowsIsTakenAsDone) {
    auto* pFrame = new ThrowingFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "paint", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 210, 110)));
    HWND hWnd = pFrame->m_hWnd;
    ::InvalidateRect(hWnd, nullptr, TRUE);
    EXPECT_NO_THROW(::UpdateWindow(hWnd));
    EXPECT_GE(pFrame->m_nPaints, 1);
    // Otherwise the system would keep asking for the paint at every look at the queue.
    EXPECT_FALSE(::GetUpdateRect(hWnd, nullptr, FALSE));
    pFrame->DestroyWindow();
}

TEST(SystemFrame, ACreationThatThrowsFails) {
    ThrowingFrame* pFrame = new ThrowingFrame;
    pFrame->m_bThrowOnCreate = true;
    BOOL created = TRUE;
    EXPECT_NO_THROW(created = pFrame->Create(nullptr, "refused"));
    EXPECT_FALSE(created);
    EXPECT_EQ(pFrame->m_hWnd, nullptr);
    delete pFrame;
}

class ThrowingDialog : public CDialog {
public:
    ThrowingDialog() : CDialog(IDD_TEST) {}
    BOOL OnInitDialog() override { throw std::runtime_error("init failed"); }
};

TEST(SystemFrame, ADialogWhoseInitialisationThrowsStillOpens) {
    ThrowingDialog dlg;
    BOOL created = FALSE;
    EXPECT_NO_THROW(created = dlg.Create(IDD_TEST));
    EXPECT_TRUE(created);
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    dlg.DestroyWindow();
}

} // namespace
