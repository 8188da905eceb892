#include "app/CDwmCloak.h"

#include <dwmapi.h> // for its constants only: the function is looked up at run time

#include "app/CSystemLibrary.h"

namespace {

using GetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

} // namespace

bool CDwmCloak::IsCloaked(HWND hWnd) {
    static const auto s_pfnGet = CSystemLibrary::Function<GetWindowAttributeFn>(
        CSystemLibrary::Load("dwmapi.dll"), "DwmGetWindowAttribute");
    DWORD dwCloaked = 0;
    return s_pfnGet != nullptr && SUCCEEDED(s_pfnGet(hWnd, DWMWA_CLOAKED, &dwCloaked, sizeof dwCloaked)) &&
           dwCloaked != 0;
}
