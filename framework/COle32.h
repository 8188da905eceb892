// COle32: the functions of the system's COM library (ole32.dll) that pictures and PNG images use, looked up
// the first time one of them is needed (see CRuntimeDll), so that Quillet starts without the library and
// reports its absence as a failure of the command that needed it.
#pragma once

#include <objbase.h>

class COle32 {
public:
    // The functions, looked up on the first call; thread-safe.
    static const COle32& Get();
    // TRUE when the library and every function below are there.
    BOOL Ready() const;

    decltype(&::CoInitializeEx) m_pfnCoInitializeEx = nullptr;
    decltype(&::CoUninitialize) m_pfnCoUninitialize = nullptr;
    decltype(&::CoCreateInstance) m_pfnCoCreateInstance = nullptr;
    decltype(&::CreateStreamOnHGlobal) m_pfnCreateStreamOnHGlobal = nullptr;
    decltype(&::GetHGlobalFromStream) m_pfnGetHGlobalFromStream = nullptr;

private:
    COle32();
};
