#include "capture/CDwmCloak.h"

#include <dwmapi.h> // for its constants only: the function is looked up at run time

#include "framework/CRuntimeDll.h"

namespace {

using GetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

} // namespace

bool CDwmCloak::IsCloaked(HWND hWnd) {
    static const auto s_pfnGet = CRuntimeDll::Function<GetWindowAttributeFn>(
        CRuntimeDll::Load("dwmapi.dll"), "DwmGetWindowAttribute");
    DWORD dwCloaked = 0;
    return s_pfnGet != nullptr && SUCCEEDED(s_pfnGet(hWnd, DWMWA_CLOAKED, &dwCloaked, sizeof dwCloaked)) &&
           dwCloaked != 0;
}
