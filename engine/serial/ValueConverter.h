#pragma once

#include "engine/core/Reflection.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

// Typed values out of boxed ones: the general conversion of convertible values (numbers,
// flags, texts, enumeration values) and the unboxing of a stored object as the type asked
// for. What a reader of saved values needs after the text has become a Boxed.
class ValueConverter {
public:
    // A number, flag, text or enumeration value; null is not.
    [[nodiscard]] static bool IsConvertible(const Boxed& value);

    // `value` as a `target`: identity when it already is one; between numeric kinds with a
    // range check (std::out_of_range), a fractional number rounding half to even into an
    // integer kind; texts read and written in the invariant culture. An impossible
    // conversion throws std::invalid_argument.
    [[nodiscard]] static Boxed Convert(const Boxed& value, const TypeInfo& target);

    // Convert into T; an optional T takes null as empty, Boxed takes the value as it is.
    template <class T> [[nodiscard]] static T To(const Boxed& value) {
        if constexpr (detail::IsOptional<T>::value) {
            if (value.IsNull()) {
                return T{};
            }
            return T(To<typename T::value_type>(value));
        } else if constexpr (std::is_same_v<T, Boxed>) {
            return value;
        } else {
            using C = detail::Canonical<T>;
            const Boxed converted = Convert(value, Reflection::Of<C>());
            return static_cast<T>(*converted.As<C>());
        }
    }

    // The object as T when it is one (or derives from one, for pointers); nullopt otherwise.
    template <class T> [[nodiscard]] static std::optional<T> Unbox(const Boxed& value) {
        if constexpr (std::is_same_v<T, Boxed>) {
            return value;
        } else if constexpr (detail::IsSharedPtr<T>::value) {
            T pointer;
            if (Reflection::Of<T>().Store(&pointer, value)) {
                return pointer;
            }
            return std::nullopt;
        } else if constexpr (detail::IsOptional<T>::value) {
            if (auto inner = Unbox<typename T::value_type>(value)) {
                return T(std::move(*inner));
            }
            return std::nullopt;
        } else if constexpr (std::is_copy_constructible_v<T>) {
            if (const auto* object = value.As<detail::Canonical<T>>()) {
                return static_cast<T>(*object);
            }
            return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
};

} // namespace engine
