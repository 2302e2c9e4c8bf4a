#pragma once

#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Identifies a lambda added to a delegate, for removal.
struct DelegateToken {
    std::uint64_t id = 0;
    [[nodiscard]] bool valid() const { return id != 0; }
    friend bool operator==(DelegateToken, DelegateToken) = default;
};

namespace detail {

// (target, member function) identity, so a listener added twice or removed by the same pair
// is recognised without comparing std::function objects.
struct MethodKey {
    const void* target = nullptr;
    std::type_index type = typeid(void);
    std::array<unsigned char, 16> bytes{};

    template <class M> static MethodKey Make(const void* target, M method) {
        static_assert(sizeof(M) <= 16, "member function pointer too large");
        MethodKey key;
        key.target = target;
        key.type = typeid(M);
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        return key;
    }
    friend bool operator==(const MethodKey& a, const MethodKey& b) {
        return a.target == b.target && a.type == b.type && a.bytes == b.bytes;
    }
};

std::uint64_t NextDelegateToken();

template <class T> std::shared_ptr<Lifeline> LifelineOf(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return target->Lifeline();
    } else if constexpr (std::is_polymorphic_v<T>) {
        auto* object = dynamic_cast<const Object*>(target);
        return object ? object->Lifeline() : nullptr;
    } else {
        return nullptr;
    }
}

} // namespace detail

template <class Signature> class Delegate;

// A multicast callback list: listeners are added and removed by
// (target, member function) or by token; invocation walks the list as it was when it began;
// a listener whose target object has been destroyed is skipped.
template <class... Args> class Delegate<void(Args...)> {
public:
    using Function = std::function<void(Args...)>;

    Delegate() = default;
    // Listeners belong to the instance that gathered them: a copied component (an
    // instantiated template) starts with none, since its listeners were gathered for another.
    Delegate(const Delegate&) {}
    Delegate& operator=(const Delegate&) = delete;
    Delegate(Delegate&&) noexcept = default;
    Delegate& operator=(Delegate&&) noexcept = default;

    template <class T> void Add(T* target, void (T::*method)(Args...)) {
        AddEntry(detail::MethodKey::Make(target, method), detail::LifelineOf(target),
                 [target, method](Args... args) { (target->*method)(args...); });
    }
    template <class T> void Add(const T* target, void (T::*method)(Args...) const) {
        AddEntry(detail::MethodKey::Make(target, method), detail::LifelineOf(target),
                 [target, method](Args... args) { (target->*method)(args...); });
    }
    // Removes the most recently added matching listener, so paired adds and removes nest.
    template <class T> bool Remove(T* target, void (T::*method)(Args...)) {
        return RemoveKey(detail::MethodKey::Make(target, method));
    }
    template <class T> bool Remove(const T* target, void (T::*method)(Args...) const) {
        return RemoveKey(detail::MethodKey::Make(target, method));
    }
    template <class T> [[nodiscard]] bool Contains(T* target, void (T::*method)(Args...)) const {
        return Find(detail::MethodKey::Make(target, method)) >= 0;
    }

    DelegateToken Add(Function function) { return AddEntry({}, nullptr, std::move(function)); }
    // A lambda bound to an object's lifetime: skipped once the object is destroyed.
    template <class T> DelegateToken Add(const T* owner, Function function) {
        return AddEntry({}, detail::LifelineOf(owner), std::move(function));
    }
    bool Remove(DelegateToken token) {
        auto current = entries_;
        if (!current) {
            return false;
        }
        for (std::size_t i = current->size(); i-- > 0;) {
            if ((*current)[i].token == token) {
                EraseAt(i);
                return true;
            }
        }
        return false;
    }

    void Clear() { entries_.reset(); }
    [[nodiscard]] bool empty() const { return !entries_ || entries_->empty(); }
    [[nodiscard]] std::size_t size() const { return entries_ ? entries_->size() : 0; }

    void Invoke(Args... args) const {
        // Holding the list keeps it alive and unchanged while listeners add or remove others.
        auto snapshot = entries_;
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            if (entry.hasLifeline && (!entry.lifeline || entry.lifeline->object == nullptr)) {
                continue;
            }
            entry.function(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        detail::MethodKey key;
        bool hasKey = false;
        DelegateToken token;
        bool hasLifeline = false;
        std::shared_ptr<detail::Lifeline> lifeline;
        Function function;
    };

    DelegateToken AddEntry(detail::MethodKey key, std::shared_ptr<detail::Lifeline> lifeline,
                           Function function) {
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_)
                             : std::make_shared<std::vector<Entry>>();
        Entry entry;
        entry.hasKey = key.target != nullptr;
        entry.key = key;
        entry.token = DelegateToken{detail::NextDelegateToken()};
        entry.hasLifeline = lifeline != nullptr;
        entry.lifeline = std::move(lifeline);
        entry.function = std::move(function);
        DelegateToken token = entry.token;
        next->push_back(std::move(entry));
        entries_ = std::move(next);
        return token;
    }

    [[nodiscard]] int Find(const detail::MethodKey& key) const {
        if (!entries_) {
            return -1;
        }
        for (std::size_t i = entries_->size(); i-- > 0;) {
            const Entry& entry = (*entries_)[i];
            if (entry.hasKey && entry.key == key) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    bool RemoveKey(const detail::MethodKey& key) {
        int index = Find(key);
        if (index < 0) {
            return false;
        }
        EraseAt(static_cast<std::size_t>(index));
        return true;
    }

    void EraseAt(std::size_t index) {
        auto next = std::make_shared<std::vector<Entry>>(*entries_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(index));
        entries_ = std::move(next);
    }

    std::shared_ptr<const std::vector<Entry>> entries_;
};

} // namespace engine
