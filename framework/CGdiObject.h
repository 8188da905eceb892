// CGdiObject<H>: owner of one GDI object handle, deleted when the owner goes. Movable, not copyable.
// CPen, CBrush, CFont and CBitmap derive from it and add their creation functions.
#pragma once

#include <windows.h>

#include <utility>

template <class H> class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(H h) : m_hObject(h) {}
    ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    CGdiObject(CGdiObject&& o) noexcept : m_hObject(std::exchange(o.m_hObject, nullptr)) {}
    CGdiObject& operator=(CGdiObject&& o) noexcept {
        if (this != &o) {
            Attach(std::exchange(o.m_hObject, nullptr));
        }
        return *this;
    }

    // Takes ownership of h, deleting what was owned before.
    BOOL Attach(H h) {
        DeleteObject();
        m_hObject = h;
        return h != nullptr;
    }
    // Gives up ownership without deleting (for example to the clipboard).
    H Detach() { return std::exchange(m_hObject, nullptr); }
    BOOL DeleteObject() {
        if (m_hObject == nullptr) {
            return FALSE;
        }
        return ::DeleteObject(std::exchange(m_hObject, nullptr));
    }
    H GetSafeHandle() const { return m_hObject; }
    operator H() const { return m_hObject; }

    H m_hObject = nullptr;
};
