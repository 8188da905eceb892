#include "capture/CWindowDpi.h"

#include "framework/CRuntimeDll.h"
#include "framework/CClientDC.h"

namespace {

// The values of DPI_AWARENESS and PROCESS_DPI_AWARENESS alike, and MDT_EFFECTIVE_DPI: the headers of a
// Windows 7 build do not declare them.
constexpr int kUnaware = 0;
constexpr int kSystemAware = 1;
constexpr int kPerMonitorAware = 2;
constexpr int kEffectiveDpi = 0;

// DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED, compared through AreDpiAwarenessContextsEqual only.
const HANDLE kGdiScaledContext = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-5));

using GetWindowDpiAwarenessContextFn = HANDLE(WINAPI*)(HWND);
using AreDpiAwarenessContextsEqualFn = BOOL(WINAPI*)(HANDLE, HANDLE);
using GetAwarenessFromDpiAwarenessContextFn = int(WINAPI*)(HANDLE);
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using GetProcessDpiAwarenessFn = HRESULT(WINAPI*)(HANDLE, int*);

struct Functions {
    GetWindowDpiAwarenessContextFn pfnWindowContext;
    GetAwarenessFromDpiAwarenessContextFn pfnAwareness;
    AreDpiAwarenessContextsEqualFn pfnContextsEqual;
    GetDpiForWindowFn pfnWindowDpi;
    GetDpiForMonitorFn pfnMonitorDpi;
    GetProcessDpiAwarenessFn pfnProcessAwareness;
};

Functions LoadFunctions() {
    HMODULE hUser = ::GetModuleHandleA("user32.dll");
    HMODULE hShcore = CRuntimeDll::Load("shcore.dll");
    return {
        CRuntimeDll::Function<GetWindowDpiAwarenessContextFn>(hUser, "GetWindowDpiAwarenessContext"),
        CRuntimeDll::Function<GetAwarenessFromDpiAwarenessContextFn>(
            hUser, "GetAwarenessFromDpiAwarenessContext"),
        CRuntimeDll::Function<AreDpiAwarenessContextsEqualFn>(hUser, "AreDpiAwarenessContextsEqual"),
        CRuntimeDll::Function<GetDpiForWindowFn>(hUser, "GetDpiForWindow"),
        CRuntimeDll::Function<GetDpiForMonitorFn>(hShcore, "GetDpiForMonitor"),
        CRuntimeDll::Function<GetProcessDpiAwarenessFn>(hShcore, "GetProcessDpiAwareness"),
    };
}

CDpiScale::Awareness FromSystem(int nAwareness) {
    switch (nAwareness) {
    case kUnaware:
        return CDpiScale::Awareness::Unaware;
    case kSystemAware:
        return CDpiScale::Awareness::System;
    case kPerMonitorAware:
        return CDpiScale::Awareness::PerMonitor;
    default:
        return CDpiScale::Awareness::Unknown;
    }
}

// Where the window's own context is not offered (Windows 8.1), its process's awareness.
int ProcessAwareness(const Functions& fn, HWND hWnd) {
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    HANDLE hProcess = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, dwProcessId);
    if (hProcess == nullptr) {
        return -1;
    }
    int nAwareness = -1;
    if (FAILED(fn.pfnProcessAwareness(hProcess, &nAwareness))) {
        nAwareness = -1;
    }
    ::CloseHandle(hProcess);
    return nAwareness;
}

UINT SystemDpi() {
    // Quillet's screen DC reports the session's dots per inch, whatever monitor scales.
    CClientDC dcScreen(nullptr);
    const int nDpi = dcScreen.m_hDC != nullptr ? ::GetDeviceCaps(dcScreen, LOGPIXELSY) : 0;
    return nDpi > 0 ? static_cast<UINT>(nDpi) : 0;
}

} // namespace

CDpiScale::Report CWindowDpi::Query(HWND hWnd) {
    static const Functions s_fn = LoadFunctions();
    static const UINT s_nSystemDpi = SystemDpi();
    CDpiScale::Report report{CDpiScale::Awareness::Unknown, 0, s_nSystemDpi, 0};
    UINT nDpiX = 0;
    UINT nDpiY = 0;
    if (s_fn.pfnMonitorDpi != nullptr &&
        SUCCEEDED(s_fn.pfnMonitorDpi(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), kEffectiveDpi,
                                     &nDpiX, &nDpiY))) {
        report.nMonitorDpi = nDpiY;
    }
    if (s_fn.pfnWindowContext != nullptr && s_fn.pfnAwareness != nullptr) {
        HANDLE hContext = s_fn.pfnWindowContext(hWnd);
        report.awareness = FromSystem(s_fn.pfnAwareness(hContext));
        // Reported as unaware, but not stretched by the compositor (the "System (Enhanced)" setting).
        if (s_fn.pfnContextsEqual != nullptr && s_fn.pfnContextsEqual(hContext, kGdiScaledContext)) {
            report.awareness = CDpiScale::Awareness::GdiScaled;
        }
    } else if (s_fn.pfnProcessAwareness != nullptr) {
        report.awareness = FromSystem(ProcessAwareness(s_fn, hWnd));
    }
    if (s_fn.pfnWindowDpi != nullptr) {
        report.nWindowDpi = s_fn.pfnWindowDpi(hWnd);
    }
    return report;
}
