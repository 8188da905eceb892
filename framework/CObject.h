// CObject and CRuntimeClass: run-time class information, so that IsKindOf can tell what a
// framework pointer (a menu from a handle, a window from a handle) really is.
#pragma once

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;

    bool IsDerivedFrom(const CRuntimeClass* pBase) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* pClass) const;

    static const CRuntimeClass classCObject;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)                                                                                 \
public:                                                                                                      \
    static const CRuntimeClass class##cls;                                                                   \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(cls, base)                                                                         \
    const CRuntimeClass cls::class##cls = {#cls, RUNTIME_CLASS(base)};                                       \
    const CRuntimeClass* cls::GetRuntimeClass() const {                                                      \
        return RUNTIME_CLASS(cls);                                                                           \
    }
