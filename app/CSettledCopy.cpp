#include "app/CSettledCopy.h"

#include <cstring>
#include <utility>

#include "app/CBitmapRows.h"
#include "app/CFrameRing.h"
#include "app/CWindowImageDC.h"

namespace {

constexpr UINT kPingTimeoutMs = 200;

} // namespace

bool CSettledCopy::WaitForProgram(HWND hWnd) {
    HWND hRoot = ::GetAncestor(hWnd, GA_ROOT);
    // Twice: the first reply can come before the program has looked at what the screen told it.
    bool answered = true;
    for (int ping = 0; ping < 2; ++ping) {
        DWORD_PTR dwIgnored = 0;
        answered = ::SendMessageTimeoutA(hRoot != nullptr ? hRoot : hWnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG,
                                         kPingTimeoutMs, &dwIgnored) != 0 &&
                   answered;
    }
    return answered;
}

BOOL CSettledCopy::CopyWithoutFrame(HWND hWnd, CBitmap& bitmap) {
    const bool answers = WaitForProgram(hWnd);
    const ULONGLONG deadline = ::GetTickCount64() + s_nFrameWaitMs;
    for (;;) {
        if (!CWindowImageDC(hWnd).CopyImage(bitmap)) {
            return FALSE;
        }
        if (!answers || ShowsFrame(bitmap) != 1 || ::GetTickCount64() >= deadline) {
            return TRUE;
        }
        bitmap.DeleteObject();
        ::Sleep(s_nFrameRetryMs);
    }
}

BOOL CSettledCopy::CopySteady(HWND hWnd, CBitmap& bitmap) {
    WaitForProgram(hWnd);
    if (!CWindowImageDC(hWnd).CopyImage(bitmap)) {
        return FALSE;
    }
    for (int attempt = 1; attempt < s_nSteadyAttempts; ++attempt) {
        ::Sleep(s_nSteadyRetryMs);
        CBitmap next;
        if (!CWindowImageDC(hWnd).CopyImage(next)) {
            return TRUE;
        }
        const int same = SameImage(bitmap, next);
        bitmap = std::move(next);
        if (same != 0) {
            return TRUE;
        }
    }
    return TRUE;
}

int CSettledCopy::ShowsFrame(HBITMAP hBitmap) {
    CBitmapRows rows(hBitmap);
    if (!rows.IsReady()) {
        return -1;
    }
    CFrameRing ring(rows.Width(), rows.Height());
    for (int y = 0; y < rows.Height();) {
        const int n = rows.ReadBand(y);
        if (n == 0) {
            return -1;
        }
        for (int i = 0; i < n; ++i) {
            ring.AddRow(y + i, rows.Row(i));
        }
        y += n;
    }
    return ring.IsFramed() ? 1 : 0;
}

int CSettledCopy::SameImage(HBITMAP hFirst, HBITMAP hSecond) {
    CBitmapRows first(hFirst);
    CBitmapRows second(hSecond);
    if (!first.IsReady() || !second.IsReady()) {
        return -1;
    }
    if (first.Width() != second.Width() || first.Height() != second.Height()) {
        return 0;
    }
    const size_t rowBytes = static_cast<size_t>(first.Width()) * sizeof(uint32_t);
    for (int y = 0; y < first.Height();) {
        const int n = first.ReadBand(y);
        if (n == 0 || second.ReadBand(y) != n) {
            return -1;
        }
        for (int i = 0; i < n; ++i) {
            if (std::memcmp(first.Row(i), second.Row(i), rowBytes) != 0) {
                return 0;
            }
        }
        y += n;
    }
    return 1;
}
