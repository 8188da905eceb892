/*
 * Looks up five functions of the library by name and keeps the pointers in one object that all
 * callers share. Get builds it on its first call, so the lookup happens once and a failed one
 * stays failed for the rest of the run. Ready must be TRUE before the pointers are relied on.
 */
#include "framework/COle32.h"

#include "framework/CRuntimeDll.h"

COle32::COle32() {
    HMODULE hOle = CRuntimeDll::Load("ole32.dll");
    m_pfnCoInitializeEx = CRuntimeDll::Function<decltype(m_pfnCoInitializeEx)>(hOle, "CoInitializeEx");
    m_pfnCoUninitialize = CRuntimeDll::Function<decltype(m_pfnCoUninitialize)>(hOle, "CoUninitialize");
    m_pfnCoCreateInstance = CRuntimeDll::Function<decltype(m_pfnCoCreateInstance)>(hOle, "CoCreateInstance");
    m_pfnCreateStreamOnHGlobal =
        CRuntimeDll::Function<decltype(m_pfnCreateStreamOnHGlobal)>(hOle, "CreateStreamOnHGlobal");
    m_pfnGetHGlobalFromStream =
        CRuntimeDll::Function<decltype(m_pfnGetHGlobalFromStream)>(hOle, "GetHGlobalFromStream");
}

const COle32& COle32::Get() {
    static const COle32 s_ole32;
    return s_ole32;
}

BOOL COle32::Ready() const {
    return m_pfnCoInitializeEx != nullptr && m_pfnCoUninitialize != nullptr &&
           m_pfnCoCreateInstance != nullptr && m_pfnCreateStreamOnHGlobal != nullptr &&
           m_pfnGetHGlobalFromStream != nullptr;
}
