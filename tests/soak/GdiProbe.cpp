// Linked only into QuilletProbe.exe: the window that tells a soak program the GDI-object count of Quillet.
// It is made during static initialisation on the thread that later runs the main dialog, whose modal loop
// (and every nested one) dispatches its messages.
#include <windows.h>

#include "GdiProbe.h"
#include "TestSupport.h"

namespace {

LRESULT CALLBACK ProbeProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static const UINT s_countMessage = ::RegisterWindowMessageA(kGdiProbeMessage);
    if (message == s_countMessage && wParam == kProbeGdiObjects) {
        return testsupport::CountGdiObjects();
    }
    if (message == s_countMessage && wParam == kProbePrivateBytes) {
        return static_cast<LRESULT>(testsupport::PrivateBytes());
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

struct GdiProbe {
    GdiProbe() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ProbeProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = kGdiProbeClass;
        ::RegisterClassA(&wc);
        ::CreateWindowExA(0, kGdiProbeClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    }
};

const GdiProbe s_probe;

} // namespace
