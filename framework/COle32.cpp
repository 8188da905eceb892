#include "framework/COle32.h"

#include "framework/CRuntimeDll.h"

COle32::COle32() {
    HMODULE hOle = CRuntimeDll::Load("ole32.dll");
    pfnCoInitializeEx = CRuntimeDll::Function<decltype(pfnCoInitializeEx)>(hOle, "CoInitializeEx");
    pfnCoUninitialize = CRuntimeDll::Function<decltype(pfnCoUninitialize)>(hOle, "CoUninitialize");
    pfnCoCreateInstance = CRuntimeDll::Function<decltype(pfnCoCreateInstance)>(hOle, "CoCreateInstance");
    pfnCreateStreamOnHGlobal =
        CRuntimeDll::Function<decltype(pfnCreateStreamOnHGlobal)>(hOle, "CreateStreamOnHGlobal");
    pfnGetHGlobalFromStream =
        CRuntimeDll::Function<decltype(pfnGetHGlobalFromStream)>(hOle, "GetHGlobalFromStream");
}

const COle32& COle32::Get() {
    static const COle32 s_ole32;
    return s_ole32;
}

BOOL COle32::Ready() const {
    return pfnCoInitializeEx != nullptr && pfnCoUninitialize != nullptr && pfnCoCreateInstance != nullptr &&
           pfnCreateStreamOnHGlobal != nullptr && pfnGetHGlobalFromStream != nullptr;
}
