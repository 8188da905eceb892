#include "framework/AfxSystemFrame.h"

#include <exception>

void AfxReportStoppedException() noexcept {
    const char* what = "an exception of unknown type";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    ::OutputDebugStringA("Quillet: stopped at a system frame: ");
    ::OutputDebugStringA(what);
    ::OutputDebugStringA("\n");
}

LRESULT AfxFailedMessageResult(HWND hWnd, UINT message) noexcept {
    switch (message) {
    case WM_NCCREATE:
        return FALSE;
    case WM_CREATE:
        return -1;
    case WM_PAINT:
        ::ValidateRect(hWnd, nullptr);
        return 0;
    default:
        return 0;
    }
}
