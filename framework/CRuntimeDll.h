// CRuntimeDll: a DLL of the system's own, loaded from the system folder at run time, the first time a command
// needs it, rather than at start-up with the program. A program that names a DLL in its imports pays for its
// loading before its first window shows, and does not start at all where the DLL is missing; loaded here, it
// costs nothing until it is used, and a DLL that cannot be had is a failure of that one command. The same
// holds for functions an older system lacks (Windows 7 has neither the DPI functions of Windows 8.1 and 10
// nor all of the compositor's): a missing one is a null pointer, not a program that does not start.
#pragma once

#include <windows.h>

class CRuntimeDll {
public:
    // The DLL pszName from the system folder, loaded now if it is not yet; null when it cannot be loaded.
    // It stays loaded for the rest of the run.
    static HMODULE Load(const char* pszName);
    // Function pszFunction of hModule as a pointer of type Fn; null without the module or the function.
    template <class Fn> static Fn Function(HMODULE hModule, const char* pszFunction) {
        return hModule != nullptr
                   ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(hModule, pszFunction)))
                   : nullptr;
    }
};
