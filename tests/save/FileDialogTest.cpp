#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "SaveTestSupport.h"
#include "TestSupport.h"
#include "framework/Afx.h"
#include "framework/CFileDialog.h"
#include "framework/CSystemText.h"

using namespace savetest;

namespace {

struct FilterCase {
    UINT nCodePage; // the process's, as the filter's bytes are in it
    const char* lpszBars;
    std::string strExpected; // without the NUL that c_str() adds
};

class FileDialogFilter : public testing::TestWithParam<FilterCase> {
protected:
    void SetUp() override { CSystemText::SetCodePage(GetParam().nCodePage); }
    void TearDown() override { CSystemText::SetCodePage(0); }
};

TEST_P(FileDialogFilter, BarsBecomeNuls) {
    EXPECT_EQ(CFileDialog::FilterFromBars(GetParam().lpszBars), GetParam().strExpected);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, FileDialogFilter,
    testing::Values(FilterCase{CP_UTF8, "*.bmp||", "*.bmp\0\0"s},
                    FilterCase{CP_UTF8, "Bitmaps|*.bmp|All|*.*||", "Bitmaps\0*.bmp\0All\0*.*\0\0"s},
                    FilterCase{CP_UTF8, "Bitmaps|*.bmp", "Bitmaps\0*.bmp\0"s},
                    FilterCase{CP_UTF8, "位图文件 (*.bmp)|*.bmp||", "位图文件 (*.bmp)\0*.bmp\0\0"s},
                    // "億" in code page 936 has the value of '|' as its second byte.
                    FilterCase{936, "\x83\x7C|*.bmp||", "\x83\x7C\0*.bmp\0\0"s},
                    // Without a lead byte before it, the same byte is a bar.
                    FilterCase{1252, "\x83|*.bmp||", "\x83\0*.bmp\0\0"s}, FilterCase{CP_UTF8, "", "\0"s}));

TEST(FileDialogTexts, AreTheProgramsTextsInTheProcesssCodePage) {
    // "位图文件" in code page 936, as iconv gives it.
    CSystemText::SetCodePage(936);
    CFileDialog dlg(FALSE, u8"bmp", u8"*.bmp", OFN_HIDEREADONLY, u8"位图文件|*.bmp||");
    dlg.SetTitle(u8"位图文件");
    CSystemText::SetCodePage(0);
    EXPECT_EQ(std::string(dlg.m_ofn.lpstrFilter, 15), "\xCE\xBB\xCD\xBC\xCE\xC4\xBC\xFE\0*.bmp\0"s);
    EXPECT_STREQ(dlg.m_ofn.lpstrTitle, "\xCE\xBB\xCD\xBC\xCE\xC4\xBC\xFE");
    EXPECT_STREQ(dlg.m_ofn.lpstrDefExt, "bmp");
    EXPECT_STREQ(dlg.m_ofn.lpstrFile, "*.bmp");
}

// The visible "#32770" window of this process owned by hOwner (any owner when null), other than hNot.
HWND FindDialog(HWND hOwner, HWND hNot) {
    struct Search {
        HWND hOwner, hNot, hFound;
    } search{hOwner, hNot, nullptr};
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(hWnd, &pid);
            char cls[16] = {};
            ::GetClassNameA(hWnd, cls, sizeof cls);
            if (pid == ::GetCurrentProcessId() && hWnd != s->hNot && ::IsWindowVisible(hWnd) &&
                std::string(cls) == "#32770" &&
                (s->hOwner == nullptr || ::GetWindow(hWnd, GW_OWNER) == s->hOwner)) {
                s->hFound = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

HWND WaitForDialog(HWND hOwner, HWND hNot = nullptr) {
    for (int i = 0; i < 400; ++i) {
        if (HWND h = FindDialog(hOwner, hNot)) {
            return h;
        }
        ::Sleep(50);
    }
    return nullptr;
}

// Runs action on the save dialog from another thread while the test's thread runs the dialog.
class DialogDriver {
public:
    explicit DialogDriver(std::function<void(HWND)> action)
        : m_thread([this, action] {
              HWND hDlg = WaitForDialog(nullptr);
              if (hDlg == nullptr) {
                  return;
              }
              m_hOwner = ::GetWindow(hDlg, GW_OWNER);
              // Read through W: what the user sees, whatever code page the conversions on the way used.
              wchar_t title[128] = {};
              ::GetWindowTextW(hDlg, title, 128);
              m_strTitle = testsupport::Utf8(title);
              action(hDlg);
          }) {}
    ~DialogDriver() { m_thread.join(); }

    std::atomic<HWND> m_hOwner{nullptr};
    std::string m_strTitle;

private:
    std::thread m_thread;
};

void TypeAndConfirm(HWND hDlg, const std::string& strPath) {
    ::SendMessageA(::GetDlgItem(hDlg, 0x47c), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(strPath.c_str()));
    ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDOK)));
}

class SaveDialog : public testing::Test {
protected:
    SaveDialog() : m_dlg(FALSE, u8"bmp", u8"*.bmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, u8"*.bmp||") {
        m_dlg.SetTitle(u8"保存为位图");
    }

    ScratchFolder m_folder;
    CFileDialog m_dlg;
};

TEST_F(SaveDialog, AcceptsANewFileNameAndAddsTheExtension) {
    INT_PTR result = 0;
    std::string title;
    {
        DialogDriver driver([&](HWND hDlg) { TypeAndConfirm(hDlg, m_folder.File("new")); });
        result = m_dlg.DoModal();
        title = driver.m_strTitle;
    }
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_dlg.GetPathName(), m_folder.File("new.bmp"));
    EXPECT_EQ(title, "保存为位图");
    EXPECT_FALSE(Exists(m_folder.File("new.bmp")));
}

// The largest block in use on the process heap, in bytes.
SIZE_T LargestProcessHeapBlock() {
    HANDLE hHeap = ::GetProcessHeap();
    SIZE_T largest = 0;
    if (::HeapLock(hHeap)) {
        PROCESS_HEAP_ENTRY entry{};
        while (::HeapWalk(hHeap, &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
                largest = std::max<SIZE_T>(largest, entry.cbData);
            }
        }
        ::HeapUnlock(hHeap);
    }
    return largest;
}

// Asked through the "A" form, with room for the longest path at three bytes a unit, the dialog copies that
// room into two blocks of twice its size on the process heap for as long as it is open; opened again and
// again among other large blocks there (a capture's clipboard data), the heap kept committing more (measured
// under Wine: 6.4 KiB a save). Asked in UTF-16, the room is the caller's own.
TEST_F(SaveDialog, WhileOpenTheProcessHeapHoldsNoCopyOfTheRoomForTheName) {
    constexpr SIZE_T kAnsiRoomBytes = 3 * 32767 + 1;
    const SIZE_T before = LargestProcessHeapBlock();
    std::atomic<SIZE_T> whileOpen{0};
    DialogDriver driver([&](HWND hDlg) {
        whileOpen = LargestProcessHeapBlock();
        TypeAndConfirm(hDlg, m_folder.File("room"));
    });
    EXPECT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(m_dlg.GetPathName(), m_folder.File("room.bmp"));
    ASSERT_LT(before, kAnsiRoomBytes);
    EXPECT_LT(whileOpen.load(), kAnsiRoomBytes);
}

TEST_F(SaveDialog, CancelGivesIdCancel) {
    DialogDriver driver([](HWND hDlg) { ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
}

TEST_F(SaveDialog, AsksBeforeAnExistingFile) {
    const std::string path = m_folder.File("old.bmp");
    ASSERT_TRUE(WriteAll(path, {1, 2, 3}));
    std::atomic<bool> asked{false};
    DialogDriver driver([&](HWND hDlg) {
        TypeAndConfirm(hDlg, path);
        if (HWND hPrompt = WaitForDialog(hDlg, hDlg)) {
            asked = true;
            ::PostMessageA(hPrompt, WM_COMMAND, IDYES, 0);
        }
    });
    EXPECT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_TRUE(asked);
    EXPECT_EQ(m_dlg.GetPathName(), path);
}

TEST_F(SaveDialog, WithoutParentIsOwnedByTheMainWindow) {
    CWinApp app("SaveDialogTest");
    CWnd main;
    ASSERT_TRUE(
        main.CreateEx(0, "STATIC", "main", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr));
    app.m_pMainWnd = &main;
    HWND hOwner = nullptr;
    {
        DialogDriver driver([](HWND hDlg) { ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0); });
        m_dlg.DoModal();
        hOwner = driver.m_hOwner;
    }
    EXPECT_EQ(hOwner, main.m_hWnd);
    app.m_pMainWnd = nullptr;
}

} // namespace
