// Finding a top-level window of a program a benchmark started: the one search both the capture and the
// start-up benchmarks make.
#pragma once

#include <windows.h>

namespace bench {

namespace detail {

template <class Match> struct WindowSearch {
    DWORD pid;
    const char* cls;
    Match* match;
    HWND found;
};

// A named callback, not a lambda: the 32-bit build needs the system's calling convention.
template <class Match> BOOL CALLBACK VisitWindow(HWND hWnd, LPARAM lParam) {
    auto* s = reinterpret_cast<WindowSearch<Match>*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hWnd, &owner);
    char cls[64] = {};
    ::GetClassNameA(hWnd, cls, sizeof cls);
    if (owner == s->pid && ::lstrcmpA(cls, s->cls) == 0 && (*s->match)(hWnd)) {
        s->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace detail

// The first top-level window of process pid, of window class cls, that match(hWnd) takes; null when none.
template <class Match> HWND WindowOf(DWORD pid, const char* cls, Match match) {
    detail::WindowSearch<Match> s{pid, cls, &match, nullptr};
    ::EnumWindows(detail::VisitWindow<Match>, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

} // namespace bench
