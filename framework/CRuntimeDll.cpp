#include "framework/CRuntimeDll.h"

HMODULE CRuntimeDll::Load(const char* pszName) {
    // From the system folder only: a DLL of the same name beside the program, or in the current folder, is
    // never taken for the system's.
    HMODULE hModule = ::LoadLibraryExA(pszName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (hModule == nullptr && ::GetLastError() == ERROR_INVALID_PARAMETER) {
        hModule = ::LoadLibraryA(pszName); // a system without the search flags (Windows 7 before KB2533623)
    }
    return hModule;
}
