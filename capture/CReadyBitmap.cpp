/*
 * Keeps at most one bitmap, made ahead by Prepare and given away by Take, after which the next
 * Prepare has to make a new one.
 */
#include "capture/CReadyBitmap.h"

#include <utility>

#include "framework/CClientDC.h"
#include "framework/CDC.h"
#include "framework/CScopedSelect.h"

void CReadyBitmap::Prepare(int nWidth, int nHeight) {
    BITMAP bm{};
    if (m_bitmap.GetSafeHandle() != nullptr && m_bitmap.GetBitmap(&bm) != 0 && bm.bmWidth == nWidth &&
        bm.bmHeight == nHeight) {
        return;
    }
    // The old bitmap goes first, so a failure below leaves none held rather than one of the wrong
    // size.
    m_bitmap.DeleteObject();
    CClientDC dcScreen(nullptr);
    // Four bytes a pixel, multiplied in 64 bits so that large sides do not wrap: 4096 by 4096
    // gives exactly 64 MiB, which is still allowed.
    const unsigned long long ullBytes = 4ull * static_cast<unsigned>(nWidth > 0 ? nWidth : 0) *
                                        static_cast<unsigned>(nHeight > 0 ? nHeight : 0);
    if (dcScreen.m_hDC == nullptr || ullBytes == 0 || ullBytes > kMostBytes) {
        return;
    }
    CDC memDC;
    CBitmap bitmap;
    if (!memDC.CreateCompatibleDC(dcScreen) || !bitmap.CreateCompatibleBitmap(dcScreen, nWidth, nHeight)) {
        return;
    }
    {
        // Every page written once now rather than at F3.
        CScopedSelect select(memDC, bitmap);
        if (!memDC.PatBlt(0, 0, nWidth, nHeight, BLACKNESS)) {
            return;
        }
    }
    m_bitmap = std::move(bitmap);
}

CBitmap CReadyBitmap::Take() {
    return std::move(m_bitmap);
}
