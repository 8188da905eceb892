#include "clipboard/CClipboardPng.h"

#include <utility>

#include "save/CPngEncoder.h"
#include "framework/CClientDC.h"
#include "framework/CScopedSelect.h"

UINT CClipboardPng::Format() {
    static const UINT s_nFormat = ::RegisterClipboardFormatA("PNG");
    return s_nFormat;
}

CBitmap CClipboardPng::CopyPixels(HBITMAP hBitmap) {
    CBitmap copy;
    BITMAP bm{};
    CClientDC dcScreen(nullptr);
    CDC dcFrom;
    CDC dcTo;
    if (hBitmap == nullptr || ::GetObjectA(hBitmap, sizeof bm, &bm) == 0 ||
        !dcFrom.CreateCompatibleDC(dcScreen) || !dcTo.CreateCompatibleDC(dcScreen) ||
        !copy.CreateCompatibleBitmap(dcScreen, bm.bmWidth, bm.bmHeight)) {
        return CBitmap();
    }
    CScopedSelect selectFrom(dcFrom, hBitmap);
    CScopedSelect selectTo(dcTo, copy);
    if (selectFrom.Previous() == nullptr || selectTo.Previous() == nullptr ||
        !dcTo.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, dcFrom, 0, 0, SRCCOPY)) {
        return CBitmap();
    }
    return copy;
}

void CClipboardPng::Offer(CBitmap bmpPixels) {
    m_bmpPixels = std::move(bmpPixels);
    if (m_bmpPixels.GetSafeHandle() == nullptr || Format() == 0) {
        m_bmpPixels.DeleteObject();
        return;
    }
    // Announced without data, the call gives no handle back: only the error code tells a refusal.
    ::SetLastError(ERROR_SUCCESS);
    if (::SetClipboardData(Format(), nullptr) == nullptr && ::GetLastError() != ERROR_SUCCESS) {
        m_bmpPixels.DeleteObject();
    }
}

void CClipboardPng::OnRenderFormat(UINT nFormat) {
    if (nFormat == Format()) {
        Render();
    }
}

void CClipboardPng::OnRenderAllFormats(HWND hOwner) {
    if (m_bmpPixels.GetSafeHandle() == nullptr || !::OpenClipboard(hOwner)) {
        return;
    }
    // The clipboard may have changed hands meanwhile: then nothing is owed.
    if (::GetClipboardOwner() == hOwner) {
        Render();
    }
    ::CloseClipboard();
}

void CClipboardPng::OnDestroyClipboard() {
    m_bmpPixels.DeleteObject();
}

void CClipboardPng::Render() {
    if (m_bmpPixels.GetSafeHandle() == nullptr) {
        return;
    }
    HGLOBAL hPng = CPngEncoder::Encode(m_bmpPixels);
    if (hPng == nullptr) {
        return; // kept: a later request may find the memory it needs
    }
    if (::SetClipboardData(Format(), hPng) == nullptr) {
        ::GlobalFree(hPng);
        return;
    }
    m_bmpPixels.DeleteObject();
}
