// The main dialog at another DPI: WM_DPICHANGED (which Wine never sends: the test sends it) leaves the
// window on the suggested rectangle, every control where a fresh start at that DPI puts it, with the
// dialog's 9-point font made for that DPI, and the skinned buttons with 9-point captions and images cut
// to their new size. Where every control should be is the system's own answer: it creates the dialog's
// template with the font a start at that DPI has, and its controls' places are read. A fresh start at the
// DPI this runs at is checked the same way (run this program under scripts/at-dpi too). The About
// box likewise, with its mail link in a 9-point font for the new DPI and fitted to its text again, and its
// animation at its new place in its own pixel size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/CAboutDlg.h"
#include "app/CCaptureDlg.h"
#include "TestSupport.h"
#include "res/resource.h"

namespace {

// The main dialog's controls that have an id.
const int kControls[] = {IDC_ABOUT, IDCANCEL, IDC_CAPTURE, IDC_USAGE, IDC_HIDE, IDC_HINT, IDC_SAVE};

// 9 points at nDpi, as a LOGFONT height.
int NinePoints(int nDpi) {
    return -::MulDiv(9, nDpi, 72);
}

// "宋体" at 9 points for nDpi, measured: the dialog base units (the average width of the 52 letters, rounded,
// and the character height) or the extent of a text.
// In UTF-16 throughout: the "A" text functions read a string in the code page of the font's character set,
// and which set a Chinese face is realised with (GB2312 or another) can depend on the fonts used before.
struct NinePointSong {
    explicit NinePointSong(int nDpi) {
        LOGFONTW lf{};
        lf.lfHeight = NinePoints(nDpi);
        lf.lfCharSet = DEFAULT_CHARSET;
        lstrcpyW(lf.lfFaceName, L"\u5B8B\u4F53"); // 宋体
        hFont = ::CreateFontIndirectW(&lf);
        hdc = ::CreateCompatibleDC(nullptr);
        hOld = ::SelectObject(hdc, hFont);
    }
    ~NinePointSong() {
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
        ::DeleteObject(hFont);
    }
    // pszText in UTF-8.
    SIZE Extent(const char* pszText) const {
        const std::wstring text = testsupport::Wide(pszText);
        SIZE size{};
        ::GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &size);
        return size;
    }
    SIZE BaseUnits() const {
        TEXTMETRICA tm{};
        ::GetTextMetricsA(hdc, &tm);
        return SIZE{(Extent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").cx / 26 + 1) / 2,
                    tm.tmHeight};
    }
    HFONT hFont;
    HDC hdc;
    HGDIOBJ hOld;
};

// Dialog units to pixels for base units.
int UnitsX(int nUnits, SIZE units) {
    return ::MulDiv(nUnits, units.cx, 4);
}
int UnitsY(int nUnits, SIZE units) {
    return ::MulDiv(nUnits, units.cy, 8);
}

// A control's rectangle in its dialog's client coordinates.
RECT ControlRect(HWND hDlg, int nId) {
    RECT rc{};
    ::GetWindowRect(::GetDlgItem(hDlg, nId), &rc);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

int ScreenDpi() {
    HDC hdc = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(hdc, LOGPIXELSY);
    ::ReleaseDC(nullptr, hdc);
    return dpi;
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// Skips a string or ordinal of a dialog template at p[i] (DLGTEMPLATEEX's menu, class and title).
size_t SkipSzOrOrd(const std::vector<WORD>& p, size_t i) {
    if (p[i] == 0xFFFF) {
        return i + 2;
    }
    while (p[i] != 0) {
        ++i;
    }
    return i + 1;
}

// Where the system itself puts the main dialog's controls at nDpi, in client coordinates: its template,
// hidden, with the font's 9 points scaled to the points that give the same pixel height at the DPI this
// runs at, created by the system and read. Empty when the scaled size is no whole number of points.
std::map<int, RECT> SystemLayoutAt(int nDpi) {
    std::map<int, RECT> layout;
    const int nScreen = ScreenDpi();
    if (9 * nDpi % nScreen != 0) {
        return layout;
    }
    HRSRC hRes = ::FindResourceA(nullptr, MAKEINTRESOURCEA(IDD_CAPTURE_DIALOG), RT_DIALOG);
    const auto* pBytes =
        hRes ? static_cast<const WORD*>(::LockResource(::LoadResource(nullptr, hRes))) : nullptr;
    if (pBytes == nullptr) {
        return layout;
    }
    std::vector<WORD> words(pBytes, pBytes + ::SizeofResource(nullptr, hRes) / sizeof(WORD));
    // DLGTEMPLATEEX: dlgVer, signature, helpID, exStyle, style, cDlgItems, x, y, cx, cy (13 words), then
    // menu, class, title and the point size.
    if (words.size() < 16 || words[1] != 0xFFFF) {
        return layout;
    }
    words[7] &= static_cast<WORD>(~(WS_VISIBLE >> 16)); // the style's high word
    size_t i = SkipSzOrOrd(words, SkipSzOrOrd(words, SkipSzOrOrd(words, 13)));
    if (i >= words.size() || words[i] != 9) {
        return layout;
    }
    words[i] = static_cast<WORD>(9 * nDpi / nScreen);
    HWND hDlg = ::CreateDialogIndirectParamW(::GetModuleHandleA(nullptr),
                                             reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), nullptr,
                                             PlainDialogProc, 0);
    if (hDlg == nullptr) {
        return layout;
    }
    for (int nId : kControls) {
        layout[nId] = ControlRect(hDlg, nId);
    }
    ::DestroyWindow(hDlg);
    return layout;
}

int FontHeight(HFONT hFont) {
    LOGFONTA lf{};
    ::GetObjectA(hFont, sizeof lf, &lf);
    return lf.lfHeight;
}

class DpiProbe : public CCaptureDlg {
public:
    explicit DpiProbe(int nNewDpi) : m_nNewDpi(nNewDpi) {}

    BOOL OnInitDialog() override {
        const BOOL result = CCaptureDlg::OnInitDialog();
        const int nDpi = ScreenDpi();
        SCOPED_TRACE("fresh start at " + std::to_string(nDpi));
        ExpectLayoutAt(nDpi);

        RECT rc{};
        ::GetWindowRect(m_hWnd, &rc);
        const RECT suggested{rc.left + 10, rc.top + 5,
                             rc.left + 10 + ::MulDiv(rc.right - rc.left, m_nNewDpi, nDpi),
                             rc.top + 5 + ::MulDiv(rc.bottom - rc.top, m_nNewDpi, nDpi)};
        SendMessage(WM_DPICHANGED, MAKEWPARAM(m_nNewDpi, m_nNewDpi), reinterpret_cast<LPARAM>(&suggested));
        {
            SCOPED_TRACE("after WM_DPICHANGED to " + std::to_string(m_nNewDpi));
            RECT now{};
            ::GetWindowRect(m_hWnd, &now);
            EXPECT_TRUE(::EqualRect(&now, &suggested));
            ExpectLayoutAt(m_nNewDpi);
        }
        EndDialog(IDCANCEL);
        return result;
    }

private:
    void ExpectLayoutAt(int nDpi) {
        const std::map<int, RECT> system = SystemLayoutAt(nDpi);
        ASSERT_EQ(system.size(), std::size(kControls));
        for (int nId : kControls) {
            ASSERT_NE(::GetDlgItem(m_hWnd, nId), nullptr);
            const RECT rc = ControlRect(m_hWnd, nId);
            const RECT& expected = system.at(nId);
            EXPECT_TRUE(::EqualRect(&rc, &expected))
                << "control " << nId << ": " << rc.left << "," << rc.top << "," << rc.right << ","
                << rc.bottom << " instead of " << expected.left << "," << expected.top << ","
                << expected.right << "," << expected.bottom;
        }
        EXPECT_EQ(
            FontHeight(reinterpret_cast<HFONT>(::SendDlgItemMessageA(m_hWnd, IDC_HINT, WM_GETFONT, 0, 0))),
            NinePoints(nDpi));
        for (CSkinButton* pButton : {&m_btnCapture, &m_btnSave, &m_btnHide, &m_btnAbout, &m_btnExit}) {
            EXPECT_EQ(FontHeight(pButton->GetCaptionFont()), NinePoints(nDpi));
            ExpectSkinFillsTheButton(*pButton);
        }
    }

    // The button painted into a memory DC: its bottom-right corner is the skin's silver corner, not the
    // button face an image cut for a smaller button would leave there.
    static void ExpectSkinFillsTheButton(CSkinButton& button) {
        RECT rc{};
        button.GetClientRect(&rc);
        HDC hScreen = ::GetDC(nullptr);
        HDC hdc = ::CreateCompatibleDC(hScreen);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rc.right, rc.bottom);
        HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.hwndItem = button.m_hWnd;
        dis.hDC = hdc;
        dis.rcItem = rc;
        button.DrawItem(&dis);
        EXPECT_EQ(::GetPixel(hdc, rc.right - 1, rc.bottom - 1), RGB(192, 192, 192))
            << ::GetDlgCtrlID(button.m_hWnd);
        ::SelectObject(hdc, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hdc);
        ::ReleaseDC(nullptr, hScreen);
    }

    int m_nNewDpi;
};

// The About box sent WM_DPICHANGED once it is up, checked at its start and after the change.
class AboutDpiProbe : public CAboutDlg {
public:
    explicit AboutDpiProbe(int nNewDpi) : m_nNewDpi(nNewDpi) {}

    BOOL OnInitDialog() override {
        const BOOL result = CAboutDlg::OnInitDialog();
        const int nDpi = ScreenDpi();
        {
            SCOPED_TRACE("fresh start at " + std::to_string(nDpi));
            ExpectLayoutAt(nDpi);
        }
        RECT rc{};
        ::GetWindowRect(m_hWnd, &rc);
        const RECT suggested{rc.left, rc.top, rc.left + ::MulDiv(rc.right - rc.left, m_nNewDpi, nDpi),
                             rc.top + ::MulDiv(rc.bottom - rc.top, m_nNewDpi, nDpi)};
        SendMessage(WM_DPICHANGED, MAKEWPARAM(m_nNewDpi, m_nNewDpi), reinterpret_cast<LPARAM>(&suggested));
        {
            SCOPED_TRACE("after WM_DPICHANGED to " + std::to_string(m_nNewDpi));
            ExpectLayoutAt(m_nNewDpi);
        }
        EndDialog(IDCANCEL);
        return result;
    }

private:
    void ExpectLayoutAt(int nDpi) {
        const NinePointSong song(nDpi);
        const SIZE units = song.BaseUnits();
        // The OK button at its template place, 72, 56, 50, 16, with a 9-point caption.
        const RECT rcOk = ControlRect(m_hWnd, IDOK);
        const RECT expectedOk{UnitsX(72, units), UnitsY(56, units), UnitsX(72, units) + UnitsX(50, units),
                              UnitsY(56, units) + UnitsY(16, units)};
        EXPECT_TRUE(::EqualRect(&rcOk, &expectedOk));
        EXPECT_EQ(FontHeight(m_btnOK.GetCaptionFont()), NinePoints(nDpi));

        // The link: the template's 127, 62, 54, 8, centred, shrunk to its text in a 9-point link font.
        HWND hLink = ::GetDlgItem(m_hWnd, IDC_MAIL_LINK);
        const auto hLinkFont = reinterpret_cast<HFONT>(::SendMessageA(hLink, WM_GETFONT, 0, 0));
        EXPECT_EQ(FontHeight(hLinkFont), NinePoints(nDpi));
        LOGFONTA lf{};
        ::GetObjectA(hLinkFont, sizeof lf, &lf);
        EXPECT_EQ(lf.lfUnderline, 0);
        const SIZE text = song.Extent("写信给我");
        const RECT rcLink = ControlRect(m_hWnd, IDC_MAIL_LINK);
        // Shrunk by the same whole number of pixels on each side: one more than the text when the difference
        // is odd.
        EXPECT_GE(rcLink.right - rcLink.left, text.cx);
        EXPECT_LE(rcLink.right - rcLink.left, text.cx + 1);
        EXPECT_EQ(rcLink.bottom - rcLink.top, text.cy);
        EXPECT_EQ(rcLink.top, UnitsY(62, units));
        // Centred on the template's centre, up to the pixel that odd widths and dialog-unit rounding leave.
        const int nCentre = UnitsX(127, units) + UnitsX(54, units) / 2;
        EXPECT_LE(std::abs((rcLink.left + rcLink.right) / 2 - nCentre), 2)
            << rcLink.left << ".." << rcLink.right << " around " << nCentre;

        // The animation at the template's 16, 56, in its own 60 by 30 pixels.
        const RECT rcAnimation = ControlRect(m_hWnd, IDC_ANIMATION);
        const RECT expectedAnimation{UnitsX(16, units), UnitsY(56, units), UnitsX(16, units) + 60,
                                     UnitsY(56, units) + 30};
        EXPECT_TRUE(::EqualRect(&rcAnimation, &expectedAnimation))
            << rcAnimation.left << "," << rcAnimation.top << "," << rcAnimation.right << ","
            << rcAnimation.bottom;
    }

    int m_nNewDpi;
};

TEST(AboutDialogDpi, ChangedDpiMovesTheLinkFontAndTheAnimationWithTheLayout) {
    for (int nNewDpi : {ScreenDpi() * 3 / 2, ScreenDpi() * 2}) {
        AboutDpiProbe dlg(nNewDpi);
        dlg.DoModal();
    }
}

// DPIs at which the dialog's 9 points are whole points at the screen's DPI, so that the system can lay the
// template out with the same font (12 and 18 points).
TEST(MainDialogDpi, ChangedDpiLaysTheDialogOutAsAFreshStartThere) {
    for (int nNewDpi : {ScreenDpi() * 4 / 3, ScreenDpi() * 2}) {
        DpiProbe dlg(nNewDpi);
        dlg.DoModal();
    }
}

} // namespace
