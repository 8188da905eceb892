#include "app/CWindowImageDC.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/CBlackPicture.h"
#include "app/CVisibleBounds.h"
#include "framework/CClientDC.h"
#include "framework/CRect.h"
#include "framework/CScopedSelect.h"

namespace {

// Pixels read at a time when a copy is checked for black; a copy that is not black is told in the first.
constexpr LONG kBandPixels = 1 << 16;

// A new bitmap compatible with hSource holding its nWidth x nHeight pixels from (x, y).
BOOL CopyPixels(HDC hSource, int x, int y, int nWidth, int nHeight, DWORD dwRop, CBitmap& bitmap) {
    CDC memDC;
    if (!memDC.CreateCompatibleDC(hSource) || !bitmap.CreateCompatibleBitmap(hSource, nWidth, nHeight)) {
        return FALSE;
    }
    CScopedSelect selectBitmap(memDC, bitmap);
    return memDC.BitBlt(0, 0, nWidth, nHeight, hSource, x, y, dwRop);
}

// Counts the black pixels of bitmap, band by band, until the answer is known. A bitmap that cannot be
// read counts as not black, so that the copy stands as it is.
CBlackPicture TallyBlack(HDC hdc, const CBitmap& bitmap) {
    BITMAP bm{};
    if (bitmap.GetBitmap(&bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) {
        return CBlackPicture(0);
    }
    CBlackPicture tally(static_cast<uint64_t>(bm.bmWidth) * static_cast<uint64_t>(bm.bmHeight));
    const LONG nBandRows = std::max<LONG>(1, kBandPixels / bm.bmWidth);
    std::vector<uint32_t> band(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(nBandRows));
    for (LONG row = 0; row < bm.bmHeight && !tally.IsClearlyNotBlack(); row += nBandRows) {
        const LONG nRows = std::min<LONG>(nBandRows, bm.bmHeight - row);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = bm.bmWidth;
        bi.bmiHeader.biHeight = bm.bmHeight; // rows counted from the bottom; their order does not matter
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        if (::GetDIBits(hdc, bitmap, static_cast<UINT>(row), static_cast<UINT>(nRows), band.data(), &bi,
                        DIB_RGB_COLORS) != nRows) {
            return CBlackPicture(0);
        }
        tally.Add(band.data(), static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(nRows));
    }
    return tally;
}

} // namespace

CWindowImageDC::CWindowImageDC(HWND hWnd) {
    m_rcWindow = CVisibleBounds::Of(hWnd);
    HWND hRoot = ::GetAncestor(hWnd, GA_ROOT);
    if (hRoot == nullptr) {
        hRoot = hWnd;
    }
    RECT rcRoot{};
    ::GetWindowRect(hRoot, &rcRoot);
    m_ptOrigin = POINT{m_rcWindow.left - rcRoot.left, m_rcWindow.top - rcRoot.top};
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
    const CRect rc(m_rcWindow);
    if (m_hDC == nullptr || rc.IsRectEmpty() ||
        !CopyPixels(m_hDC, m_ptOrigin.x, m_ptOrigin.y, rc.Width(), rc.Height(), SRCCOPY, bitmap)) {
        return FALSE;
    }
    const CBlackPicture window = TallyBlack(m_hDC, bitmap);
    if (!window.IsNearlyBlack()) {
        return TRUE;
    }
    // CAPTUREBLT: windows layered over the desktop are part of what the user sees there.
    CClientDC dcScreen(nullptr);
    CBitmap bmpScreen;
    if (CopyPixels(dcScreen, rc.left, rc.top, rc.Width(), rc.Height(), SRCCOPY | CAPTUREBLT, bmpScreen) &&
        CBlackPicture::TakeScreen(window, TallyBlack(dcScreen, bmpScreen))) {
        bitmap = std::move(bmpScreen);
    }
    return TRUE;
}
