#include "capture/CWindowImageDC.h"

#include <cstdint>
#include <utility>

#include "capture/CBitmapRows.h"
#include "capture/CBlackPicture.h"
#include "capture/CDwmCloak.h"
#include "capture/CPictureRect.h"
#include "capture/CWindowCover.h"
#include "capture/CWindowDpi.h"
#include "framework/CClientDC.h"
#include "framework/CRect.h"
#include "framework/CScopedSelect.h"

namespace {

// Bytes read at a time when a copy is checked for black (2^16 pixels); a copy that is not black is told in
// the first band.
constexpr size_t kBandBytes = size_t{1} << 18;

// PrintWindow's request for what the compositor shows of the window, the graphics card's drawing included
// (Windows 8.1 and later; the headers of a Windows 7 build do not declare it). An older system draws the
// window through its own WM_PRINT instead, which is checked for black the same way.
constexpr UINT kRenderFullContent = 0x00000002;

// How long a program may take to answer before it is not asked to draw itself: PrintWindow waits for it.
constexpr UINT kPrintPingMs = 200;

// Whether bitmap is nWidth x nHeight in hSource's format: one made ready before the copy.
bool Fits(const CBitmap& bitmap, HDC hSource, int nWidth, int nHeight) {
    BITMAP bm{};
    return bitmap.GetSafeHandle() != nullptr && bitmap.GetBitmap(&bm) != 0 && bm.bmWidth == nWidth &&
           bm.bmHeight == nHeight &&
           bm.bmBitsPixel * bm.bmPlanes ==
               ::GetDeviceCaps(hSource, BITSPIXEL) * ::GetDeviceCaps(hSource, PLANES);
}

// An nWidth x nHeight bitmap compatible with hSource holding rcSource of it, stretched to that size when
// the sizes differ: bitmap itself when it fits, else a new one.
BOOL CopyPixels(HDC hSource, const CPictureRect::Rect& rcSource, int nWidth, int nHeight, DWORD dwRop,
                CBitmap& bitmap) {
    CDC memDC;
    if (!memDC.CreateCompatibleDC(hSource) || (!Fits(bitmap, hSource, nWidth, nHeight) &&
                                               !bitmap.CreateCompatibleBitmap(hSource, nWidth, nHeight))) {
        return FALSE;
    }
    CScopedSelect selectBitmap(memDC, bitmap);
    const int nSourceWidth = rcSource.right - rcSource.left;
    const int nSourceHeight = rcSource.bottom - rcSource.top;
    if (nSourceWidth == nWidth && nSourceHeight == nHeight) {
        return memDC.BitBlt(0, 0, nWidth, nHeight, hSource, rcSource.left, rcSource.top, dwRop);
    }
    // What the compositor does to such a window on the screen: a smooth stretch, not dropped rows.
    ::SetStretchBltMode(memDC, HALFTONE);
    ::SetBrushOrgEx(memDC, 0, 0, nullptr);
    return memDC.StretchBlt(0, 0, nWidth, nHeight, hSource, rcSource.left, rcSource.top, nSourceWidth,
                            nSourceHeight, dwRop);
}

// Counts the black pixels of bitmap, band by band, until the answer is known. A bitmap that cannot be
// read counts as not black, so that the copy stands as it is.
CBlackPicture TallyBlack(const CBitmap& bitmap) {
    CBitmapRows rows(bitmap, kBandBytes);
    if (!rows.IsReady()) {
        return CBlackPicture(0);
    }
    CBlackPicture tally(static_cast<uint64_t>(rows.Width()) * static_cast<uint64_t>(rows.Height()));
    for (int nRow = 0; nRow < rows.Height() && !tally.IsClearlyNotBlack();) {
        const int nRead = rows.ReadBand(nRow);
        if (nRead == 0) {
            return CBlackPicture(0);
        }
        for (int i = 0; i < nRead; ++i) {
            tally.Add(rows.Row(i), static_cast<size_t>(rows.Width()));
        }
        nRow += nRead;
    }
    return tally;
}

CCopyChoice::Copy Made(BOOL bMade, const CBitmap& bitmap) {
    return bMade ? CCopyChoice::Copy{true, TallyBlack(bitmap)} : CCopyChoice::Copy{false, CBlackPicture(0)};
}

} // namespace

CWindowImageDC::CWindowImageDC(HWND hWnd) : m_hWndPicked(hWnd) {
    m_rcPicture = CPictureRect::Of(hWnd);
    HWND hRoot = ::GetAncestor(hWnd, GA_ROOT);
    if (hRoot == nullptr) {
        hRoot = hWnd;
    }
    RECT rcRoot{};
    ::GetWindowRect(hRoot, &rcRoot);
    m_ptOrigin = POINT{m_rcPicture.left - rcRoot.left, m_rcPicture.top - rcRoot.top};
    m_hWndDC = hRoot;
    m_hDC = hRoot == hWnd ? ::GetWindowDC(hWnd) : ::GetDCEx(hRoot, nullptr, DCX_WINDOW | DCX_CACHE);
}

CWindowImageDC::~CWindowImageDC() {
    if (m_hDC != nullptr) {
        ::ReleaseDC(m_hWndDC, m_hDC);
    }
    m_hDC = nullptr;
}

BOOL CWindowImageDC::CopyImage(CBitmap& bitmap) {
    if (m_hDC == nullptr || CRect(m_rcPicture).IsRectEmpty()) {
        return FALSE;
    }
    const CDpiScale::Report dpi = CWindowDpi::Query(m_hWndDC);
    CCopyChoice::Facts facts;
    facts.bMinimised = ::IsIconic(m_hWndDC) != FALSE;
    facts.bCloaked = CDwmCloak::IsCloaked(m_hWndDC);
    CBitmap bmpFullContent;
    CBitmap bmpScreen;
    for (;;) {
        switch (CCopyChoice::Next(facts)) {
        case CCopyChoice::Step::CopyWindow:
            facts.window = CopyWindowDC(dpi, bitmap);
            break;
        case CCopyChoice::Step::CopyFullContent:
            facts.fullContent = CopyFullContent(dpi, bmpFullContent);
            break;
        case CCopyChoice::Step::LookForCover:
            facts.covered = CWindowCover::IsCovered(m_hWndDC, m_rcPicture);
            break;
        case CCopyChoice::Step::CopyScreen:
            facts.screen = CopyScreen(bmpScreen);
            break;
        case CCopyChoice::Step::UseWindow:
            return TRUE;
        case CCopyChoice::Step::UseFullContent:
            bitmap = std::move(bmpFullContent);
            return TRUE;
        case CCopyChoice::Step::UseScreen:
            bitmap = std::move(bmpScreen);
            return TRUE;
        case CCopyChoice::Step::Fail:
            bitmap.DeleteObject();
            return FALSE;
        }
    }
}

CCopyChoice::Copy CWindowImageDC::CopyWindowDC(const CDpiScale::Report& dpi, CBitmap& bitmap) {
    const CRect rc(m_rcPicture);
    const CPictureRect::Rect rcSource = CDpiScale::ToWindow(
        {m_ptOrigin.x, m_ptOrigin.y, m_ptOrigin.x + rc.Width(), m_ptOrigin.y + rc.Height()}, dpi);
    return Made(CopyPixels(m_hDC, rcSource, rc.Width(), rc.Height(), SRCCOPY, bitmap), bitmap);
}

CCopyChoice::Copy CWindowImageDC::CopyFullContent(const CDpiScale::Report& dpi, CBitmap& bitmap) {
    const CCopyChoice::Copy failed{false, CBlackPicture(0)};
    // PrintWindow has the window's program draw it, and waits for that: a program that does not answer
    // is not asked.
    DWORD_PTR dwIgnored = 0;
    if (::SendMessageTimeoutA(m_hWndDC, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kPrintPingMs, &dwIgnored) == 0) {
        return failed;
    }
    // The window draws itself whole, at its own scale, from its top-left corner.
    RECT rcPicked{};
    if (!::GetWindowRect(m_hWndPicked, &rcPicked)) {
        return failed;
    }
    const CRect rc(m_rcPicture);
    const CPictureRect::Rect rcWhole =
        CDpiScale::ToWindow({0, 0, rcPicked.right - rcPicked.left, rcPicked.bottom - rcPicked.top}, dpi);
    const CPictureRect::Rect rcSource = CDpiScale::ToWindow(
        {rc.left - rcPicked.left, rc.top - rcPicked.top, rc.right - rcPicked.left, rc.bottom - rcPicked.top},
        dpi);
    CDC memDC;
    CBitmap whole;
    if (rcWhole.right <= 0 || rcWhole.bottom <= 0 || !memDC.CreateCompatibleDC(m_hDC) ||
        !whole.CreateCompatibleBitmap(m_hDC, rcWhole.right, rcWhole.bottom)) {
        return failed;
    }
    CScopedSelect selectWhole(memDC, whole);
    if (!::PrintWindow(m_hWndPicked, memDC, kRenderFullContent)) {
        return failed;
    }
    return Made(CopyPixels(memDC, rcSource, rc.Width(), rc.Height(), SRCCOPY, bitmap), bitmap);
}

CCopyChoice::Copy CWindowImageDC::CopyScreen(CBitmap& bitmap) {
    const CRect rc(m_rcPicture);
    // CAPTUREBLT: windows layered over the desktop are part of what the user sees there.
    CClientDC dcScreen(nullptr);
    return Made(CopyPixels(dcScreen, {rc.left, rc.top, rc.right, rc.bottom}, rc.Width(), rc.Height(),
                           SRCCOPY | CAPTUREBLT, bitmap),
                bitmap);
}
