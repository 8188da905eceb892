#include "app/CSystemLibrary.h"

HMODULE CSystemLibrary::Load(const char* pszName) {
    HMODULE hModule = ::LoadLibraryExA(pszName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (hModule == nullptr && ::GetLastError() == ERROR_INVALID_PARAMETER) {
        hModule = ::LoadLibraryA(pszName); // a system without the search flags
    }
    return hModule;
}
