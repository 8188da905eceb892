// CGifPicture on a STATIC of a window of the test's own: loading through the picture loader, the canvas
// after each playback step, stopping, clearing and destruction. Canvas pixels are read from the control's
// memory DC under its canvas lock, as the paint handler reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GifFixture.h"
#include "TestSupport.h"
#include "controls/CGifPicture.h"
#include "resource.h"

struct GifPictureProbe {
    static std::vector<COLORREF> Canvas(CGifPicture& gif) {
        std::lock_guard<std::mutex> lock(gif.m_canvasLock);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < gif.m_sizeCanvas.cy; ++y) {
            for (int x = 0; x < gif.m_sizeCanvas.cx; ++x) {
                pixels.push_back(::GetPixel(gif.m_hCanvasDC, x, y));
            }
        }
        return pixels;
    }
    static CSize CanvasSize(const CGifPicture& gif) { return gif.m_sizeCanvas; }
    static bool CanvasReady(const CGifPicture& gif) { return gif.m_bCanvasReady != FALSE; }
    static const std::vector<GifFrame>& Frames(const CGifPicture& gif) { return gif.m_frames; }
    static HANDLE Thread(const CGifPicture& gif) { return gif.m_hPlayThread; }
};

namespace {

const COLORREF kBackground = RGB(160, 180, 220);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
// Index 0 is the transparent colour where a frame names one.
const std::vector<Rgb> kTable = {{255, 0, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
const int kHold = 1000; // 10 s: long enough to read the canvas in the state a frame leaves it in
const int kShort = 5;   // 50 ms

// A canvas drawn as rows of letters: k background, r red, g green, b blue.
std::vector<COLORREF> Picture(const std::vector<std::string>& rows) {
    std::vector<COLORREF> pixels;
    for (const std::string& row : rows) {
        for (char c : row) {
            pixels.push_back(c == 'r' ? kRed : c == 'g' ? kGreen : c == 'b' ? kBlue : kBackground);
        }
    }
    return pixels;
}

// Loads bytes through a movable block of the test's, freed afterwards, as the control expects.
BOOL LoadBytes(CGifPicture& gif, const std::vector<uint8_t>& bytes) {
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(::GlobalLock(hBlock)));
    ::GlobalUnlock(hBlock);
    const BOOL bLoaded = gif.LoadFromGlobal(hBlock, static_cast<DWORD>(bytes.size()));
    ::GlobalFree(hBlock);
    return bLoaded;
}

// Pumps this thread's messages (the control paints meanwhile) until pred holds, for at most 5 s.
template <class Pred> bool WaitFor(Pred pred) {
    for (const DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < 5000; ::Sleep(5)) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageA(&msg);
        }
        if (pred()) {
            return true;
        }
    }
    return pred();
}

std::vector<uint8_t> Bmp60x30() {
    const int cx = 60, cy = 30, nRow = cx * 3;
    std::vector<uint8_t> bmp(14 + 40 + nRow * cy);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, cx);
    put32(22, cy);
    bmp[26] = 1;
    bmp[28] = 24;
    // Bottom-up rows: the left half red, the right half blue, the top row green.
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            const size_t at = 54 + static_cast<size_t>(cy - 1 - y) * nRow + x * 3;
            const COLORREF cr = y == 0 ? kGreen : x < cx / 2 ? kRed : kBlue;
            bmp[at] = GetBValue(cr);
            bmp[at + 1] = GetGValue(cr);
            bmp[at + 2] = GetRValue(cr);
        }
    }
    return bmp;
}

class GifPictureTest : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "GifPictureTestParent";
        ::RegisterClassA(&wc);
        m_hParent = ::CreateWindowExA(0, wc.lpszClassName, "GIF", WS_POPUP | WS_VISIBLE, 100, 100, 200, 120,
                                      nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_hParent, nullptr);
        HWND hStatic = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 45, 13, m_hParent,
                                         reinterpret_cast<HMENU>(IDC_ANIMATION), wc.hInstance, nullptr);
        ASSERT_TRUE(m_gif.SubclassWindow(hStatic));
    }
    void TearDown() override {
        if (::IsWindow(m_hParent)) {
            ::DestroyWindow(m_hParent);
        }
    }

    bool CanvasIs(const std::vector<COLORREF>& expected) {
        return WaitFor([&] { return GifPictureProbe::Canvas(m_gif) == expected; });
    }

    CGifPicture m_gif;
    HWND m_hParent = nullptr;
};

TEST_F(GifPictureTest, ResourceLoadsAsNineFrameAnimation) {
    ASSERT_TRUE(m_gif.LoadFromResource(MAKEINTRESOURCEA(IDR_GIF_ANIMATION), "GIF"));
    EXPECT_TRUE(m_gif.IsAnimation());
    EXPECT_EQ(GifPictureProbe::CanvasSize(m_gif), CSize(60, 30));
    RECT rc;
    m_gif.GetClientRect(&rc);
    EXPECT_EQ(rc.right, 60);
    EXPECT_EQ(rc.bottom, 30);
    const std::vector<GifFrame>& frames = GifPictureProbe::Frames(m_gif);
    ASSERT_EQ(frames.size(), 9u);
    for (const GifFrame& f : frames) {
        EXPECT_EQ(f.nDelayCs, 30);
        EXPECT_EQ(f.nDisposalMethod, 2);
        EXPECT_EQ(f.sizeFrame, CSize(60, 30));
        EXPECT_EQ(f.ptFrame, CPoint(0, 0));
    }
    // Played over the dialog colour: the pick frame shows in black, the corner stays transparent.
    m_gif.SetBackground(kBackground);
    EXPECT_FALSE(m_gif.Play());
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<COLORREF> canvas = GifPictureProbe::Canvas(m_gif);
        return canvas[0] == kBackground && std::count(canvas.begin(), canvas.end(), RGB(0, 0, 0)) > 40;
    }));
}

TEST_F(GifPictureTest, OneImageGifIsRenderedOnce) {
    GifFixture g;
    g.Header("89a", 4, 2, kTable).Image(0, 0, 4, 2, {1, 2, 3, 1, 3, 3, 2, 2}).Trailer();
    ASSERT_TRUE(LoadBytes(m_gif, g.bytes));
    EXPECT_FALSE(m_gif.IsAnimation());
    EXPECT_EQ(GifPictureProbe::CanvasSize(m_gif), CSize(4, 2));
    EXPECT_TRUE(m_gif.Play());
    EXPECT_EQ(GifPictureProbe::Thread(m_gif), nullptr);
    EXPECT_EQ(GifPictureProbe::Canvas(m_gif), Picture({"rgbr", "bbgg"}));
}

TEST_F(GifPictureTest, BmpTakesItsSizeFromTheHimetricConversion) {
    ASSERT_TRUE(LoadBytes(m_gif, Bmp60x30()));
    EXPECT_FALSE(m_gif.IsAnimation());
    EXPECT_EQ(GifPictureProbe::CanvasSize(m_gif), CSize(60, 30));
    EXPECT_TRUE(m_gif.Play());
    const std::vector<COLORREF> canvas = GifPictureProbe::Canvas(m_gif);
    EXPECT_EQ(canvas[0], kGreen);
    EXPECT_EQ(canvas[60 * 10 + 5], kRed);
    EXPECT_EQ(canvas[60 * 29 + 59], kBlue);
}

// Two frames, but not GIF to the control: the picture loader gets the data whole and it plays as one picture.
TEST_F(GifPictureTest, UnknownVersionGoesToTheLoaderWhole) {
    GifFixture g;
    g.Header("88a", 4, 2, kTable).Image(0, 0, 4, 2, 1).Image(0, 0, 4, 2, 3).Trailer();
    ASSERT_TRUE(LoadBytes(m_gif, g.bytes));
    EXPECT_FALSE(m_gif.IsAnimation());
    EXPECT_TRUE(GifPictureProbe::Frames(m_gif).empty());
    EXPECT_TRUE(m_gif.Play());
    EXPECT_EQ(GifPictureProbe::Thread(m_gif), nullptr);
    EXPECT_EQ(GifPictureProbe::Canvas(m_gif), Picture({"rrrr", "rrrr"}));
}

TEST_F(GifPictureTest, NothingHappensBeforeALoad) {
    m_gif.SetBackground(kRed);
    EXPECT_FALSE(m_gif.Play());
    EXPECT_EQ(GifPictureProbe::Thread(m_gif), nullptr);
    m_gif.StopPlayback();
    GifFixture g;
    g.Header("89a", 4, 2, kTable).Trailer();
    EXPECT_FALSE(LoadBytes(m_gif, g.bytes)); // a GIF without a frame
}

// One animation per case, played over the background; the last frame holds for 10 s, and the canvas must
// reach the expected picture.
struct PlaybackCase {
    const char* name;
    std::vector<uint8_t> gif;
    std::vector<std::string> canvas;
};

void PrintTo(const PlaybackCase& c, std::ostream* os) {
    *os << c.name;
}

// A full 4 x 4 frame with mixed colours, so that restoring it is more than a fill.
std::vector<uint8_t> Mixed() {
    return {2, 2, 3, 2, 2, 3, 2, 2, 3, 2, 2, 2, 2, 2, 2, 3};
}

std::vector<PlaybackCase> PlaybackCases() {
    std::vector<PlaybackCase> cases;
    {
        GifFixture g;
        g.Header("89a", 4, 4, kTable).Application();
        g.Control(1, kHold, 0).Image(0, 0, 4, 4, {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0});
        g.Control(1, kHold).Image(0, 0, 1, 1, 3).Trailer();
        cases.push_back({"TransparentPixelsKeepTheBackground", g.bytes, {"kkrr", "kkrr", "rrkk", "rrkk"}});
    }
    {
        GifFixture g;
        g.Header("89a", 4, 4, kTable).Control(1, kShort).Image(0, 0, 4, 4, Mixed());
        g.Control(2, kShort).Image(1, 1, 2, 2, 1).Control(1, kHold).Image(3, 3, 1, 1, 3).Trailer();
        cases.push_back({"DisposalTwoClearsTheFrameArea", g.bytes, {"ggbg", "gkkg", "bkkg", "gggb"}});
    }
    {
        GifFixture g;
        g.Header("89a", 4, 4, kTable).Control(1, kShort).Image(0, 0, 4, 4, Mixed());
        g.Control(3, kHold).Image(1, 1, 2, 2, 1).Trailer();
        cases.push_back({"DisposalThreeFrameIsDrawn", g.bytes, {"ggbg", "grrg", "brrg", "gggb"}});
    }
    {
        GifFixture g;
        g.Header("89a", 4, 4, kTable).Control(1, kShort).Image(0, 0, 4, 4, Mixed());
        g.Control(3, kShort).Image(1, 1, 2, 2, 1).Control(1, kHold).Image(0, 3, 1, 1, 1).Trailer();
        cases.push_back({"DisposalThreeRestoresTheAreaBefore", g.bytes, {"ggbg", "gbgg", "bggg", "rggb"}});
    }
    {
        GifFixture g;
        g.Header("89a", 4, 4, kTable).Control(1, kShort).Image(0, 0, 4, 4, Mixed());
        g.Control(0, kShort).Image(1, 1, 2, 2, 1).Control(1, kHold).Image(0, 3, 1, 1, 3).Trailer();
        cases.push_back({"DisposalZeroLeavesTheFrame", g.bytes, {"ggbg", "grrg", "brrg", "bggb"}});
    }
    {
        // Without a control extension the first frame would hold the animation for ever.
        GifFixture g;
        g.Header("89a", 4, 4, kTable).Image(0, 0, 4, 4, 2).Control(1, kHold).Image(0, 0, 2, 1, 1).Trailer();
        cases.push_back({"FrameWithoutControlExtensionMovesOn", g.bytes, {"rrgg", "gggg", "gggg", "gggg"}});
    }
    return cases;
}

class Playback : public GifPictureTest, public testing::WithParamInterface<PlaybackCase> {};

TEST_P(Playback, CanvasAfterEachStep) {
    ASSERT_TRUE(LoadBytes(m_gif, GetParam().gif));
    ASSERT_TRUE(m_gif.IsAnimation());
    m_gif.SetBackground(kBackground);
    EXPECT_EQ(GifPictureProbe::Canvas(m_gif), Picture({"kkkk", "kkkk", "kkkk", "kkkk"}));
    m_gif.Play();
    EXPECT_TRUE(CanvasIs(Picture(GetParam().canvas)));
}

INSTANTIATE_TEST_SUITE_P(Frames, Playback, testing::ValuesIn(PlaybackCases()),
                         [](const testing::TestParamInfo<PlaybackCase>& info) { return info.param.name; });

// Two 1-pixel frames that leave what they draw: the blue one of the last frame goes again only when the
// canvas is cleared for the next round.
TEST_F(GifPictureTest, CanvasIsClearedAfterTheLastFrame) {
    GifFixture g;
    g.Header("89a", 2, 1, kTable).Control(1, 10).Image(0, 0, 1, 1, 1).Control(1, 10).Image(1, 0, 1, 1, 3);
    ASSERT_TRUE(LoadBytes(m_gif, g.Trailer().bytes));
    m_gif.SetBackground(kBackground);
    m_gif.Play();
    EXPECT_TRUE(CanvasIs({kRed, kBlue}));
    EXPECT_TRUE(CanvasIs({kRed, kBackground}));
}

std::vector<uint8_t> HoldingAnimation() {
    GifFixture g;
    g.Header("89a", 2, 1, kTable)
        .Control(1, kHold)
        .Image(0, 0, 2, 1, 1)
        .Control(1, kHold)
        .Image(0, 0, 2, 1, 3);
    return g.Trailer().bytes;
}

TEST_F(GifPictureTest, StopEndsAFrameDelayAtOnce) {
    ASSERT_TRUE(LoadBytes(m_gif, HoldingAnimation()));
    m_gif.SetBackground(kBackground);
    m_gif.Play();
    ASSERT_TRUE(CanvasIs({kRed, kRed}));
    const DWORD dwStart = ::GetTickCount();
    m_gif.StopPlayback();
    // The frame waits 10 s; the stop event wakes it.
    EXPECT_LT(::GetTickCount() - dwStart, 5000u);
    EXPECT_EQ(GifPictureProbe::Thread(m_gif), nullptr);
    m_gif.StopPlayback();
    // The stop is over: a new Play starts again from the first frame.
    m_gif.Play();
    EXPECT_NE(GifPictureProbe::Thread(m_gif), nullptr);
}

TEST_F(GifPictureTest, ClearAndReloadWhilePlaying) {
    ASSERT_TRUE(LoadBytes(m_gif, HoldingAnimation()));
    m_gif.SetBackground(kBackground);
    m_gif.Play();
    ASSERT_TRUE(CanvasIs({kRed, kRed}));
    m_gif.Clear();
    EXPECT_EQ(GifPictureProbe::Thread(m_gif), nullptr);
    EXPECT_FALSE(GifPictureProbe::CanvasReady(m_gif));
    EXPECT_FALSE(m_gif.IsAnimation());
    EXPECT_FALSE(m_gif.Play());

    ASSERT_TRUE(LoadBytes(m_gif, HoldingAnimation()));
    m_gif.SetBackground(kBackground);
    m_gif.Play();
    ASSERT_TRUE(CanvasIs({kRed, kRed}));
    // Loading again stops the running animation first.
    ASSERT_TRUE(LoadBytes(m_gif, HoldingAnimation()));
    EXPECT_EQ(GifPictureProbe::Thread(m_gif), nullptr);
    m_gif.SetBackground(kGreen);
    EXPECT_EQ(GifPictureProbe::Canvas(m_gif), std::vector<COLORREF>({kGreen, kGreen}));
    m_gif.Play();
    EXPECT_TRUE(CanvasIs({kRed, kRed}));
}

TEST_F(GifPictureTest, DestroyingTheWindowEndsTheThread) {
    ASSERT_TRUE(LoadBytes(m_gif, HoldingAnimation()));
    m_gif.Play();
    ASSERT_TRUE(CanvasIs({kRed, kRed}));
    HANDLE hThread = nullptr;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), GifPictureProbe::Thread(m_gif),
                                  ::GetCurrentProcess(), &hThread, SYNCHRONIZE, FALSE, 0));
    ::DestroyWindow(m_hParent);
    EXPECT_EQ(::WaitForSingleObject(hThread, 0), WAIT_OBJECT_0);
    EXPECT_EQ(GifPictureProbe::Thread(m_gif), nullptr);
    ::CloseHandle(hThread);
}

TEST_F(GifPictureTest, ClearReleasesEveryGdiObject) {
    GifFixture single;
    single.Header("89a", 4, 2, kTable).Image(0, 0, 4, 2, 1).Trailer();
    GifFixture restoring;
    restoring.Header("89a", 4, 4, kTable).Control(3, kShort).Image(1, 1, 2, 2, 1);
    restoring.Control(2, kShort).Image(0, 0, 4, 4, 2).Trailer();
    const auto cycle = [&] {
        ASSERT_TRUE(LoadBytes(m_gif, single.bytes));
        m_gif.Play();
        ASSERT_TRUE(LoadBytes(m_gif, Bmp60x30()));
        m_gif.Play();
        ASSERT_TRUE(LoadBytes(m_gif, restoring.bytes));
        m_gif.SetBackground(kBackground);
        m_gif.Play();
        ASSERT_TRUE(CanvasIs(Picture({"gggg", "gggg", "gggg", "gggg"})));
        ASSERT_TRUE(CanvasIs(Picture({"kkkk", "krrk", "krrk", "kkkk"})));
        m_gif.Clear();
    };
    cycle(); // the loader's own one-time objects
    const int nBefore = testsupport::CountGdiObjects();
    cycle();
    EXPECT_EQ(testsupport::CountGdiObjects(), nBefore);
}

} // namespace

// Each GIF of the hostile corpus (tests/soak/gif-corpus, copied beside this program) is refused without a
// trace, or loads as what it decodes to; the control then loads the real animation.
TEST_F(GifPictureTest, HostileCorpusIsRefusedWithoutATraceOrPlaysWhatItDecodes) {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder = folder.substr(0, folder.find_last_of("\\/") + 1) + "gif-corpus\\";
    WIN32_FIND_DATAA found{};
    HANDLE hFind = ::FindFirstFileA((folder + "*.gif").c_str(), &found);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
    int nCases = 0;
    do {
        HANDLE hFile = ::CreateFileA((folder + found.cFileName).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE) << found.cFileName;
        std::vector<uint8_t> bytes(::GetFileSize(hFile, nullptr));
        DWORD dwRead = 0;
        ::ReadFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &dwRead, nullptr);
        ::CloseHandle(hFile);
        RECT rcBefore{};
        ::GetWindowRect(m_gif.m_hWnd, &rcBefore);
        const BOOL bLoaded = LoadBytes(m_gif, bytes);
        m_gif.Play();
        if (bLoaded) {
            // A stream that decodes, however odd, has its canvas and plays what it has.
            EXPECT_TRUE(GifPictureProbe::CanvasReady(m_gif)) << found.cFileName;
        } else {
            // A refused stream keeps nothing that could play, and the control keeps its size.
            EXPECT_FALSE(m_gif.IsAnimation()) << found.cFileName;
            EXPECT_EQ(GifPictureProbe::Thread(m_gif), nullptr) << found.cFileName;
            EXPECT_TRUE(GifPictureProbe::Frames(m_gif).empty()) << found.cFileName;
            RECT rc{};
            ::GetWindowRect(m_gif.m_hWnd, &rc);
            EXPECT_TRUE(::EqualRect(&rc, &rcBefore)) << found.cFileName;
        }
        m_gif.Clear();
        ++nCases;
    } while (::FindNextFileA(hFind, &found));
    ::FindClose(hFind);
    EXPECT_GE(nCases, 10);
    ASSERT_TRUE(m_gif.LoadFromResource(MAKEINTRESOURCEA(IDR_GIF_ANIMATION), "GIF"));
    EXPECT_TRUE(m_gif.IsAnimation());
}
