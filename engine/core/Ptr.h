#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {

// Type-erased part of `Ptr`, so the copy machinery of `Instantiate` can retarget handles
// without knowing their types.
class PtrBase {
public:
    PtrBase() = default;
    explicit PtrBase(const Object* object);
    PtrBase(const PtrBase& other);
    PtrBase(PtrBase&& other) noexcept;
    PtrBase& operator=(const PtrBase& other) = default;
    PtrBase& operator=(PtrBase&& other) noexcept = default;
    ~PtrBase();

    [[nodiscard]] Object* Target() const { return life_ ? life_->object : nullptr; }
    // Points the handle at another object (used when a copied tree remaps its references).
    void Retarget(const Object* object);

protected:
    std::shared_ptr<Lifeline> life_;
};

template <class T> T* CastObject(Object* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<T*>(object);
    } else {
        return dynamic_cast<T*>(object);
    }
}

template <class T> const Object* AsObject(const T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return p;
    } else {
        return dynamic_cast<const Object*>(p);
    }
}

} // namespace detail

// A non-owning handle to an engine object that reads as null once the object is destroyed.
// Fields that refer to other objects use it.
template <class T> class Ptr : public detail::PtrBase {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* object) : PtrBase(object ? detail::AsObject(object) : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ptr(const Ptr<U>& other) : PtrBase(other) {}

    [[nodiscard]] T* get() const {
        Object* object = Target();
        return object ? detail::CastObject<T>(object) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    // Checked down-cast: null when the object is not a U.
    template <class U> [[nodiscard]] Ptr<U> As() const { return Ptr<U>(dynamic_cast<U*>(get())); }

    friend bool operator==(const Ptr& a, std::nullptr_t) { return a.get() == nullptr; }
    template <class U> friend bool operator==(const Ptr& a, const Ptr<U>& b) {
        return a.get() == b.get();
    }
    friend bool operator==(const Ptr& a, const T* b) { return a.get() == b; }
    // An exact match for a plain pointer, which clang otherwise finds ambiguous with the
    // built-in comparison through operator T*.
    friend bool operator==(const Ptr& a, T* b) { return a.get() == b; }
};

} // namespace engine
