#include "framework/AfxAssert.h"

#include <windows.h>

#include <cstdio>

namespace {

void ReportAndEnd(const char* lpszExpr, const char* lpszFile, int nLine) {
    char message[512];
    std::snprintf(message, sizeof message, "Quillet: assertion failed: %s (%s:%d)\n", lpszExpr, lpszFile,
                  nLine);
    ::OutputDebugStringA(message);
    std::fputs(message, stderr);
    std::fflush(stderr);
    if (::IsDebuggerPresent()) {
        ::DebugBreak();
    }
    // No message box and no unwinding: the program's state is already wrong.
    ::TerminateProcess(::GetCurrentProcess(), 3);
}

AfxAssertHandler g_pfnHandler = ReportAndEnd;

} // namespace

AfxAssertHandler AfxSetAssertHandler(AfxAssertHandler pfnHandler) {
    const AfxAssertHandler previous = g_pfnHandler;
    g_pfnHandler = pfnHandler != nullptr ? pfnHandler : ReportAndEnd;
    return previous;
}

void AfxAssertFailed(const char* lpszExpr, const char* lpszFile, int nLine) {
    g_pfnHandler(lpszExpr, lpszFile, nLine);
}
