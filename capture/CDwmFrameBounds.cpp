#include "capture/CDwmFrameBounds.h"

#include <dwmapi.h> // for its constants only: the function is looked up at run time

#include "framework/CRuntimeDll.h"

namespace {

using GetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

} // namespace

CPictureRect::FrameReport CDwmFrameBounds::Query(HWND hWnd) {
    // Looked up once: the function is asked on every pick.
    static const auto s_pfnGet = CRuntimeDll::Function<GetWindowAttributeFn>(
        CRuntimeDll::Load("dwmapi.dll"), "DwmGetWindowAttribute");
    CPictureRect::FrameReport report{s_pfnGet != nullptr, E_NOTIMPL, {0, 0, 0, 0}};
    if (s_pfnGet != nullptr) {
        RECT rc{};
        report.hr = s_pfnGet(hWnd, DWMWA_EXTENDED_FRAME_BOUNDS, &rc, sizeof rc);
        report.rcFrame = {rc.left, rc.top, rc.right, rc.bottom};
    }
    return report;
}
