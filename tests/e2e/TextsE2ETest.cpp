// Quillet's texts and file names whatever the code page of the system: scripts/test runs this program in
// Wine's zh_CN, en_US, zh_TW and ja_JP locales (code pages 936, 1252, 950 and 932). Every text is read
// back through the "W" functions and compared with the program's Unicode texts.
//  - Quillet.exe asks for the UTF-8 process code page, as Windows 10 1903 and later grant it: every text
//    reads exactly, and a file name of any characters saves under exactly that name.
//  - QuilletLegacy.exe is the same program with a manifest without that request, as older systems run
//    Quillet.exe: the process has the locale's code page, and the texts go through their conversion. Each
//    reads as an older system of that code page shows it: exactly in code page 936, as a Chinese Windows 7
//    always showed it, '?' for what another code page lacks (the resources' texts too: they reach the
//    program's subclassed windows through the "A" window procedures).
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "E2e.h"
#include "TrayPopupRows.h"
#include "res/resource.h"
#include "tests/save/SaveTestSupport.h"

namespace e2e {
namespace {

using testsupport::Utf8;
using testsupport::Wide;

const char kUsage[] =
    "\n使用说明: \n    "
    "点击<抓图>按钮后开始抓取图像，用鼠标选中您要抓取的图像范围后(鼠标会自动高亮显示该图像)，"
    "按键盘上的<F3>热键既可完成抓图。程序会自动将此选中图像复制到系统剪切板中，然后到您需要它的文档或画图中，"
    "直接粘贴既可，您还可以将已经抓好的图形保存到本地硬盘上。 同时，支持屏幕右下角的系统区图标交互操作。^O^";
const char kTrayTip[] = "Quillet V1.0";
const char* const kFileTypes[] = {"位图文件 (*.bmp)", "PNG 图像 (*.png)"};
// The dialog's buttons, by id, and the About box's texts: from the resources, which hold them in UTF-16.
const struct {
    int id;
    const char* caption;
} kButtons[] = {{IDC_CAPTURE, "抓图(&S)"},
                {IDC_SAVE, "保存"},
                {IDC_HIDE, "隐藏(&H)"},
                {IDC_ABOUT, "关于(&A)"},
                {IDCANCEL, "退出(&X)"}};
const std::set<std::string> kAboutTexts = {"Quillet 1.0 版", "版权所有 (C) 2026 林墨", "确定", "作者：林墨",
                                           "写信给我"};
// A name with characters of no single ANSI code page: Chinese, an emoji beyond the BMP, Korean.
const char kUnicodeName[] = "截图 📷 캡처";

// The ANSI code page of the locale Wine runs in: the process code page of a program without the UTF-8
// request in its manifest.
UINT LocaleCodePage() {
    DWORD nCodePage = 0;
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                     reinterpret_cast<LPWSTR>(&nCodePage), sizeof nCodePage / sizeof(wchar_t));
    return nCodePage;
}

struct Build {
    const char* name;
    const char* exe;
    bool utf8; // the process code page is UTF-8
};

const Build kBuilds[] = {{"Utf8", "Quillet.exe", true}, {"Legacy", "QuilletLegacy.exe", false}};

const SolidTarget kTargets[] = {{"TextsTarget", {100, 100, 300, 260}, "30A050"}};

class Texts : public ::testing::TestWithParam<Build> {
protected:
    static void SetUpTestSuite() { s_hTarget = StartSolidTarget(kTargets[0], s_targets); }
    static void TearDownTestSuite() { s_targets.clear(); }

    void SetUp() override {
        ASSERT_NE(s_hTarget, nullptr);
        MoveCursor(300, 700);
        m_nCodePage = GetParam().utf8 ? CP_UTF8 : LocaleCodePage();
        m_app = std::make_unique<QuilletApp>(BinDir() + GetParam().exe);
        ASSERT_TRUE(m_app->Ready());
        m_hDlg = m_app->Dialog();
        ASSERT_TRUE(WaitFor([&] { return TrayHasIcon(m_hDlg, IDR_TRAYMENU); }));
    }
    void TearDown() override { m_app.reset(); }

    // A text of the program as this build shows it.
    std::string Shown(const std::string& text) const {
        return m_nCodePage == CP_UTF8 ? text : Utf8(ShownInCodePage(m_nCodePage, Wide(text)));
    }

    // The popup as the icon's right click opens it (the shell's callback), with the pointer where no row of
    // it will be: the popup's top-left corner, on its border. The click itself is TrayE2ETest's.
    HWND OpenPopup() {
        MoveCursor(400, 200);
        constexpr UINT kTrayNotify = WM_USER + 100;
        ::PostMessageA(m_hDlg, kTrayNotify, IDR_TRAYMENU, WM_RBUTTONUP);
        HWND hPopup = nullptr;
        WaitFor([&] { return (hPopup = FindPopup(m_app->Proc().Id())) != nullptr; }, 15000);
        if (hPopup != nullptr) {
            WaitForSteadyScreen(WindowRect(hPopup));
        }
        return hPopup;
    }

    // A capture of the target, so that there is a picked window to save.
    void PickTarget() {
        m_app->Command(IDC_CAPTURE);
        ASSERT_TRUE(WaitFor([&] { return !m_app->Visible() && m_app->Hint() == Shown(kHintHunting); }));
        HoverAndTick(WindowRect(s_hTarget));
        PressKey(VK_F3);
        ASSERT_TRUE(WaitFor([&] { return m_app->Visible() && m_app->Hint() == Shown(kHintCopied); }, 10000));
    }

    HWND OpenSaveDialog() {
        m_app->Command(IDC_SAVE);
        HWND hSave = nullptr;
        WaitFor([&] { return (hSave = FindOwnedDialog(m_app->Proc().Id(), m_hDlg, nullptr)) != nullptr; },
                10000);
        return hSave;
    }

    inline static std::vector<std::unique_ptr<Process>> s_targets;
    inline static HWND s_hTarget = nullptr;
    UINT m_nCodePage = CP_UTF8;
    std::unique_ptr<QuilletApp> m_app;
    HWND m_hDlg = nullptr;
};

TEST_P(Texts, OfTheMainDialogReadAsTheProgramHasThem) {
    EXPECT_EQ(m_app->Hint(), Shown(kHintStart));
    EXPECT_EQ(WindowText(::GetDlgItem(m_hDlg, IDC_USAGE)), Shown(kUsage));
    for (const auto& button : kButtons) {
        EXPECT_EQ(WindowText(::GetDlgItem(m_hDlg, button.id)), Shown(button.caption));
    }
}

TEST_P(Texts, OfTheTrayTipAndPopupReadAsTheProgramHasThem) {
    // The shell's tooltip keeps its text to itself: it is compared with the one of an icon whose tip this
    // process gives through the "W" call, in the next slot to the left.
    HWND hOwn = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    NOTIFYICONDATAW nid{};
    nid.cbSize = NOTIFYICONDATAW_V1_SIZE;
    nid.hWnd = hOwn;
    nid.uID = 1;
    nid.uFlags = NIF_ICON | NIF_TIP;
    nid.hIcon = ::LoadIconA(nullptr, MAKEINTRESOURCEA(32512)); // IDI_APPLICATION
    ::lstrcpynW(nid.szTip, Wide(kTrayTip).c_str(), static_cast<int>(std::size(nid.szTip)));
    ASSERT_TRUE(::Shell_NotifyIconW(NIM_ADD, &nid));
    ASSERT_TRUE(WaitFor([&] { return TrayHasIcon(hOwn, 1); }));
    POINT ownPoint = TrayIconPoint();
    ownPoint.x -= 20;
    const Image quillet = TooltipAt(TrayIconPoint());
    const Image reference = TooltipAt(ownPoint);
    ::Shell_NotifyIconW(NIM_DELETE, &nid);
    ::DestroyWindow(hOwn);
    MoveCursor(300, 700);
    ASSERT_GT(quillet.width, 0);
    EXPECT_EQ(quillet.width, reference.width);
    EXPECT_TRUE(quillet.pixels == reference.pixels);

    HWND hPopup = OpenPopup();
    ASSERT_NE(hPopup, nullptr);
    const RECT rc = ClientOnScreen(hPopup);
    const Image screen = GrabScreen(rc);
    ExpectPopupRows(screen, rc, m_nCodePage);
    // The popup's mnemonics: "关于(&A)" opens the About box.
    PressKey('A');
    EXPECT_TRUE(WaitFor([&] { return FindPopup(m_app->Proc().Id()) == nullptr; }));
    EXPECT_TRUE(WaitFor(
        [&] { return FindOwnedDialog(m_app->Proc().Id(), m_hDlg, Shown(kAboutTitle).c_str()) != nullptr; }));
}

TEST_P(Texts, OfTheAboutBoxReadAsTheProgramHasThem) {
    m_app->Command(IDC_ABOUT);
    HWND hAbout = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (hAbout = FindOwnedDialog(m_app->Proc().Id(), m_hDlg, nullptr)) != nullptr; }));
    EXPECT_EQ(WindowText(hAbout), Shown(kAboutTitle));
    std::set<std::string> texts;
    for (HWND hChild = ::GetWindow(hAbout, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        texts.insert(WindowText(hChild));
    }
    for (const std::string& text : kAboutTexts) {
        EXPECT_EQ(texts.count(Shown(text)), 1u) << text;
    }
}

TEST_P(Texts, OfTheSaveDialogReadAsTheProgramHasThem) {
    PickTarget();
    HWND hSave = OpenSaveDialog();
    ASSERT_NE(hSave, nullptr);
    EXPECT_EQ(WindowText(hSave), Shown(kSaveTitle));
    constexpr int kFileTypeControl = 0x470;
    HWND hTypes = ::GetDlgItem(hSave, kFileTypeControl);
    std::vector<std::string> types;
    const int nCount = static_cast<int>(::SendMessageW(hTypes, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        wchar_t text[128] = {};
        if (::SendMessageW(hTypes, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(std::size(text))) {
            ::SendMessageW(hTypes, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        }
        types.push_back(Utf8(text));
    }
    EXPECT_EQ(types, (std::vector<std::string>{Shown(kFileTypes[0]), Shown(kFileTypes[1])}));
    ::PostMessageA(hSave, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return FindOwnedDialog(m_app->Proc().Id(), m_hDlg, nullptr) == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Builds, Texts, ::testing::ValuesIn(kBuilds),
                         [](const ::testing::TestParamInfo<Build>& info) {
                             return std::string(info.param.name);
                         });

// A file name of any characters, and a long one, saves under exactly that name, as BMP and as PNG.
class UnicodeNames : public Texts {};

TEST_P(UnicodeNames, SaveUnderExactlyThatName) {
    savetest::ScratchFolder folder;
    std::string longName;
    // 13 times: 104 UTF-16 units and 234 bytes, within the file systems' 255 of either, and a path longer
    // than MAX_PATH bytes.
    for (int i = 0; i < 13; ++i) {
        longName += kUnicodeName;
    }
    PickTarget();
    for (const std::string& name :
         {std::string(kUnicodeName) + ".bmp", std::string(kUnicodeName) + ".png", longName + ".png"}) {
        HWND hSave = OpenSaveDialog();
        ASSERT_NE(hSave, nullptr) << name;
        const std::string path = folder.File(name);
        ConfirmSaveDialog(hSave, path);
        EXPECT_TRUE(WaitFor(
            [&] { return ::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000))
            << name;
        EXPECT_TRUE(WaitFor([&] { return m_app->Visible() && m_app->Hint() == kHintSaved; }, 10000)) << name;
        // The file begins as its type says.
        const std::vector<uint8_t> bytes = savetest::ReadAll(path);
        ASSERT_GE(bytes.size(), 4u) << name;
        EXPECT_EQ(bytes[0], name.ends_with(".png") ? 0x89 : 'B') << name;
    }
    // Exactly those names, nothing beside them, as the wide listing of the folder gives them.
    std::set<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE hFind = ::FindFirstFileW(Wide(folder.Path() + "\\*").c_str(), &found);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
    do {
        const std::string name = Utf8(found.cFileName);
        if (name != "." && name != "..") {
            names.insert(name);
        }
    } while (::FindNextFileW(hFind, &found));
    ::FindClose(hFind);
    EXPECT_EQ(names, (std::set<std::string>{std::string(kUnicodeName) + ".bmp",
                                            std::string(kUnicodeName) + ".png", longName + ".png"}));
}

// Only the UTF-8 process code page can name such a file through the "A" functions.
INSTANTIATE_TEST_SUITE_P(Builds, UnicodeNames, ::testing::Values(kBuilds[0]),
                         [](const ::testing::TestParamInfo<Build>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace e2e
