// The PNG that the real Quillet.exe puts on the clipboard beside the bitmap after F3: its pixels, decoded by
// the imaging component here, are the window's; it is rendered when a program asks for it and still there
// after Quillet has gone; the pixels Quillet keeps for it do not pile up; one F3 is one change of the
// clipboard, bitmap and PNG together; and without an encoder the bitmap is pasted as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "E2eFixture.h"
#include "res/resource.h"
#include "tests/save/SaveTestSupport.h"
#include "tests/soak/GdiProbe.h"

using namespace e2e;

namespace {

const SolidTarget kTargets[] = {
    {"PngRed", {790, 20, 990, 140}, "C04040"},
    {"PngBlue", {790, 170, 990, 290}, "4060E0"},
};

// A captioned window with a button and an edit field, for pixels of every kind: caption, text, edges.
constexpr char kParentTitle[] = "PngParent";
constexpr RECT kParentRect = {20, 20, 300, 180};

UINT PngFormat() {
    return ::RegisterClipboardFormatA("PNG");
}

// The clipboard's formats in the order they were put there.
std::vector<UINT> ClipboardFormats() {
    std::vector<UINT> formats;
    if (WaitFor([] { return ::OpenClipboard(nullptr) != FALSE; }, 2000)) {
        for (UINT f = ::EnumClipboardFormats(0); f != 0; f = ::EnumClipboardFormats(f)) {
            formats.push_back(f);
        }
        ::CloseClipboard();
    }
    return formats;
}

bool Has(const std::vector<UINT>& formats, UINT format) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// The bytes of the clipboard's "PNG"; asking for them makes its owner render them if it has not yet.
std::vector<uint8_t> ReadClipboardPng() {
    std::vector<uint8_t> bytes;
    if (!WaitFor([] { return ::OpenClipboard(nullptr) != FALSE; }, 2000)) {
        return bytes;
    }
    if (HGLOBAL hPng = ::GetClipboardData(PngFormat())) {
        if (const auto* p = static_cast<const uint8_t*>(::GlobalLock(hPng))) {
            bytes.assign(p, p + ::GlobalSize(hPng));
            ::GlobalUnlock(hPng);
        }
    }
    ::CloseClipboard();
    return bytes;
}

// The PNG on the clipboard decoded here, as an image.
Image ClipboardPngImage() {
    const std::vector<uint8_t> bytes = ReadClipboardPng();
    EXPECT_EQ(savetest::PngColourType(bytes), 2) << "8-bit RGB, no alpha";
    EXPECT_EQ(savetest::PngBitDepth(bytes), 8);
    const savetest::DecodedPng png = savetest::DecodePng(bytes);
    EXPECT_TRUE(png.width == 0 || png.opaque);
    return Image{png.width, png.height, png.pixels};
}

// Counts the clipboard's changes as clipboard histories and managers hear of them: WM_CLIPBOARDUPDATE, sent
// once for each opening that changed the clipboard. (Wine's GetClipboardSequenceNumber rises at every
// EmptyClipboard and SetClipboardData and at the close, four times for the bitmap and the PNG whether they go
// in one opening or in two: it cannot tell them apart.)
class ClipboardListener {
public:
    ClipboardListener() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = kClass;
        ::RegisterClassA(&wc);
        m_hWnd =
            ::CreateWindowExA(0, kClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        m_bListening = m_hWnd != nullptr && ::AddClipboardFormatListener(m_hWnd);
        s_nUpdates = 0;
    }
    ~ClipboardListener() {
        if (m_bListening) {
            ::RemoveClipboardFormatListener(m_hWnd);
        }
        if (m_hWnd != nullptr) {
            ::DestroyWindow(m_hWnd);
        }
    }
    ClipboardListener(const ClipboardListener&) = delete;
    ClipboardListener& operator=(const ClipboardListener&) = delete;

    bool Listening() const { return m_bListening; }
    // The changes heard so far, once the messages have stopped coming for half a second.
    int Updates() const {
        for (int nQuiet = 0; nQuiet < 10; ++nQuiet) {
            MSG msg;
            while (::PeekMessageA(&msg, m_hWnd, 0, 0, PM_REMOVE)) {
                ::DispatchMessageA(&msg);
                nQuiet = 0;
            }
            ::Sleep(50);
        }
        return s_nUpdates;
    }

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_CLIPBOARDUPDATE) {
            ++s_nUpdates;
            return 0;
        }
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }

    static constexpr char kClass[] = "QuilletTestClipboardListener";
    inline static int s_nUpdates = 0;
    HWND m_hWnd = nullptr;
    bool m_bListening = false;
};

class ClipboardPngE2E : public QuilletTest<kTargets, std::size(kTargets)> {
protected:
    static void SetUpTestSuite() {
        QuilletTest::SetUpTestSuite();
        s_parent = std::make_unique<Process>("\"" + BinDir() + "e2e_target.exe\" parent " + kParentTitle +
                                             " " + std::to_string(kParentRect.left) + " " +
                                             std::to_string(kParentRect.top) + " " +
                                             std::to_string(kParentRect.right - kParentRect.left) + " " +
                                             std::to_string(kParentRect.bottom - kParentRect.top));
        WaitFor([] { return (s_hParent = FindTopLevel(s_parent->Id(), nullptr, kParentTitle)) != nullptr; },
                30000);
    }
    static void TearDownTestSuite() {
        s_parent.reset();
        QuilletTest::TearDownTestSuite();
    }
    void SetUp() override {
        ASSERT_NE(s_hParent, nullptr);
        QuilletTest::SetUp();
        ClearClipboard();
    }

    void StartProbe() {
        m_app = std::make_unique<QuilletApp>(BinDir() + "QuilletProbe.exe");
        ASSERT_TRUE(m_app->Ready());
        m_hDlg = m_app->Dialog();
    }
    LONG_PTR SteadyHeapBytes() { return AskProbeSteady(m_app->Proc().Id(), kProbeHeapBusyBytes); }

    // Hunts hWnd with the pointer at pt and presses F3; with the copy confirmed, the window's pixels as the
    // screen shows them once the frame is erased. They are taken after F3, with the dialog out of the way:
    // during the hunt every tick frames the window under the pointer again.
    Image CaptureAt(HWND hWnd, POINT pt) {
        EXPECT_TRUE(m_app->StartHunt(IDC_CAPTURE));
        MoveCursor(pt.x, pt.y);
        // F3 only once a tick has picked this window: under load the tick can come late.
        EXPECT_TRUE(WaitFor([&] { return Framed(WindowRect(hWnd)); }));
        PressKey(VK_F3);
        EXPECT_TRUE(WaitFor([&] { return Visible() && Hint() != kHintHunting; }));
        EXPECT_EQ(Hint(), kHintCopied);
        MoveCursor(300, 700);
        m_app->Command(IDC_HIDE);
        EXPECT_TRUE(WaitFor([&] { return !Visible(); }));
        WaitForSteadyScreen(WindowRect(hWnd));
        const Image expected = GrabScreen(WindowRect(hWnd));
        m_app->Command(IDC_HIDE);
        EXPECT_TRUE(WaitFor([&] { return Visible(); }));
        return expected;
    }
    Image Capture(HWND hWnd) { return CaptureAt(hWnd, Center(WindowRect(hWnd))); }
    // The parent's own client area, away from its button and edit field.
    Image CaptureParent() {
        const RECT rc = WindowRect(s_hParent);
        return CaptureAt(s_hParent, POINT{rc.right - 20, rc.bottom - 15});
    }

    inline static std::unique_ptr<Process> s_parent;
    inline static HWND s_hParent = nullptr;
};

TEST_F(ClipboardPngE2E, F3PutsTheBitmapAndAPngOfTheWindowsPixels) {
    for (HWND hWnd : {s_hTargets[0], s_hParent}) {
        const Image expected = hWnd == s_hParent ? CaptureParent() : Capture(hWnd);
        const std::vector<UINT> formats = ClipboardFormats();
        EXPECT_TRUE(Has(formats, CF_BITMAP));
        EXPECT_TRUE(Has(formats, PngFormat()));
        EXPECT_EQ(::GetClipboardOwner(), m_hDlg) << "Quillet's dialog is asked to render the PNG";
        const Image bitmap = ReadClipboardBitmap();
        const Image png = ClipboardPngImage();
        EXPECT_EQ(png.width, expected.width);
        EXPECT_EQ(png.height, expected.height);
        EXPECT_TRUE(png.pixels == expected.pixels);
        EXPECT_TRUE(bitmap.pixels == expected.pixels) << "the bitmap as before";
    }
}

TEST_F(ClipboardPngE2E, OneF3IsOneChangeOfTheClipboard) {
    const ClipboardListener listener;
    ASSERT_TRUE(listener.Listening());
    for (int nCaptures = 1; nCaptures <= 2; ++nCaptures) {
        Capture(s_hTargets[nCaptures - 1]);
        EXPECT_EQ(listener.Updates(), nCaptures);
        const std::vector<UINT> formats = ClipboardFormats();
        EXPECT_TRUE(Has(formats, CF_BITMAP));
        EXPECT_TRUE(Has(formats, PngFormat()));
    }
}

TEST_F(ClipboardPngE2E, ANewCaptureReplacesThePng) {
    Capture(s_hTargets[0]);
    const Image second = Capture(s_hTargets[1]);
    const Image png = ClipboardPngImage();
    EXPECT_EQ(png.width, second.width);
    EXPECT_TRUE(png.pixels == second.pixels);
}

TEST_F(ClipboardPngE2E, ThePngStaysAfterQuilletHasGone) {
    const Image expected = CaptureParent();
    ::PostMessageA(m_hDlg, WM_CLOSE, 0, 0);
    ASSERT_TRUE(m_app->Proc().WaitExit(10000));
    const std::vector<UINT> formats = ClipboardFormats();
    EXPECT_TRUE(Has(formats, CF_BITMAP));
    EXPECT_TRUE(Has(formats, PngFormat()));
    const Image png = ClipboardPngImage();
    EXPECT_EQ(png.width, expected.width);
    EXPECT_TRUE(png.pixels == expected.pixels);
    EXPECT_TRUE(ReadClipboardBitmap().pixels == expected.pixels);
}

// The pixels kept for the PNG are one block in Quillet's heap, which each capture reads into: captures,
// pastes and other programs' data on the clipboard leave no more behind.
TEST_F(ClipboardPngE2E, ThePixelsKeptForThePngDoNotPileUp) {
    TearDown();
    StartProbe();
    // Some of what the first captures of each window and the first PNGs make lasts for the program's life
    // (COM, the imaging component, the clipboard's own caches, the block): made first.
    const auto round = [&](HWND hWnd) {
        const Image expected = Capture(hWnd);
        EXPECT_TRUE(ClipboardPngImage().pixels == expected.pixels);
        ClearClipboard();
        return SteadyHeapBytes();
    };
    round(s_hTargets[0]);
    round(s_hTargets[1]);
    const LONG_PTR before = round(s_hTargets[0]);
    ASSERT_GT(before, 0);
    // The targets' 24-bit rows: well above what the heap moves by on its own.
    const RECT rc = WindowRect(s_hTargets[0]);
    const LONG_PTR block = ((rc.right - rc.left) * 3 + 3) / 4 * 4 * (rc.bottom - rc.top);
    for (HWND hWnd : {s_hTargets[1], s_hTargets[0], s_hTargets[1], s_hTargets[0]}) {
        EXPECT_LT(std::abs(round(hWnd) - before), block / 4);
    }
    // Nor do captures whose PNG nobody asks for.
    for (HWND hWnd : {s_hTargets[1], s_hTargets[0], s_hTargets[1]}) {
        Capture(hWnd);
    }
    ClearClipboard();
    EXPECT_LT(std::abs(SteadyHeapBytes() - before), block / 4);
}

// With the imaging component or the COM library out of reach (the one Quillet loads when a program first
// asks for a PNG), a program asking for the PNG gets none and the bitmap pastes as before; Quillet goes on
// capturing.
TEST_F(ClipboardPngE2E, WithoutAnEncoderTheBitmapStillPastes) {
    TearDown();
    for (const char* pszDll : {"windowscodecs", "ole32"}) {
        const DllMissingForQuillet missing(pszDll);
        ASSERT_TRUE(missing.Set());
        StartQuillet();
        for (HWND hWnd : {s_hTargets[0], s_hTargets[1]}) {
            const Image expected = Capture(hWnd);
            EXPECT_TRUE(Has(ClipboardFormats(), PngFormat())) << pszDll;
            EXPECT_TRUE(ReadClipboardPng().empty()) << pszDll;
            EXPECT_TRUE(ReadClipboardBitmap().pixels == expected.pixels) << pszDll;
        }
        TearDown();
    }
}

} // namespace
