// CSystemLibrary: a system DLL and its functions, looked up at run time, so that Quillet also runs on the
// older systems that lack them (Windows 7 has neither the DPI functions of Windows 8.1 and 10 nor all of the
// compositor's). A library loaded here stays loaded for the rest of the run: its functions are kept.
#pragma once

#include <windows.h>

class CSystemLibrary {
public:
    // The library from the system folder only; nullptr when the system has none.
    static HMODULE Load(const char* pszName);

    // A function of hModule, or nullptr when hModule is nullptr or lacks it.
    template <class Fn> static Fn Function(HMODULE hModule, const char* pszName) {
        return hModule != nullptr
                   ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(hModule, pszName)))
                   : nullptr;
    }
};
