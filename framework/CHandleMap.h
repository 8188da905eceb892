// CHandleMap<T, H>: the map from a system handle to the framework object that stands for it.
// Permanent entries are objects that own or subclass the handle; they leave the map when the handle
// dies. Temporary entries are wrappers made on demand for handles nobody owns (another program's
// window, a DC handed to a paint routine); they are freed when the outermost message loop is idle.
#pragma once

#include <memory>
#include <unordered_map>

template <class T, class H> class CHandleMap {
public:
    // Points a wrapper at a handle (or at none) without taking ownership of it.
    using Setter = void (*)(T& object, H handle);

    explicit CHandleMap(Setter setter) : m_setter(setter) {}
    ~CHandleMap() { DeleteTemporaries(); }
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;

    T* LookupPermanent(H h) const {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }

    T* FromHandle(H h) {
        if (h == nullptr) {
            return nullptr;
        }
        if (T* p = LookupPermanent(h)) {
            return p;
        }
        auto& slot = m_temporary[h];
        if (!slot) {
            slot = std::make_unique<T>();
            m_setter(*slot, h);
        }
        return slot.get();
    }

    void SetPermanent(H h, T* p) { m_permanent[h] = p; }
    void RemovePermanent(H h) { m_permanent.erase(h); }

    void DeleteTemporaries() {
        for (auto& [h, p] : m_temporary) {
            m_setter(*p, nullptr);
        }
        m_temporary.clear();
    }

    size_t PermanentCount() const { return m_permanent.size(); }
    size_t TemporaryCount() const { return m_temporary.size(); }

private:
    Setter m_setter;
    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<H, std::unique_ptr<T>> m_temporary;
};
