#include "app/CDwmFrameBounds.h"

#include <dwmapi.h> // for its constants only: the function is looked up at run time

namespace {

using GetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

GetWindowAttributeFn LoadGetWindowAttribute() {
    // Kept loaded for the rest of the run: the function is asked on every pick.
    HMODULE hDwm = ::LoadLibraryExA("dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (hDwm == nullptr && ::GetLastError() == ERROR_INVALID_PARAMETER) {
        hDwm = ::LoadLibraryA("dwmapi.dll"); // a system without the search flags
    }
    return hDwm != nullptr ? reinterpret_cast<GetWindowAttributeFn>(
                                 reinterpret_cast<void*>(::GetProcAddress(hDwm, "DwmGetWindowAttribute")))
                           : nullptr;
}

} // namespace

CPictureRect::FrameReport CDwmFrameBounds::Query(HWND hWnd) {
    static const GetWindowAttributeFn s_pfnGet = LoadGetWindowAttribute();
    CPictureRect::FrameReport report{s_pfnGet != nullptr, E_NOTIMPL, {0, 0, 0, 0}};
    if (s_pfnGet != nullptr) {
        RECT rc{};
        report.hr = s_pfnGet(hWnd, DWMWA_EXTENDED_FRAME_BOUNDS, &rc, sizeof rc);
        report.rcFrame = {rc.left, rc.top, rc.right, rc.bottom};
    }
    return report;
}
