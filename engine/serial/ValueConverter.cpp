/*
 * Turns a boxed value into a newly created boxed value of another type. Convert chooses the path
 * by the target's kind: numeric targets widen the source with NumberFrom and then narrow it
 * through StoreInteger or RealOf, while flags, texts and enumerations have rules of their own.
 * Failures leave as exceptions, std::invalid_argument for a conversion that makes no sense and
 * std::out_of_range for a value that does not fit, so a result is boxed only after it has been
 * stored. No state is shared between calls.
 */
#include "engine/serial/ValueConverter.h"

#include "engine/core/TextCompare.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

namespace {

[[noreturn]] void CannotConvert(const TypeInfo& source, const TypeInfo& target) {
    throw std::invalid_argument("Invalid cast from '" + source.Name() + "' to '" + target.Name() +
                                "'.");
}

[[noreturn]] void TooLarge(const TypeInfo& target) {
    throw std::out_of_range("Value was either too large or too small for " + target.Name() + ".");
}

// A value in a wide form every numeric conversion starts from.
struct Number {
    // Tells which member holds the value: real when isFloat is set, unsignedWhole when isUnsigned
    // is set, whole otherwise. Test this flag first, because parsing "12.5" leaves 12 behind in
    // whole.
    bool isFloat = false;
    bool isUnsigned = false;
    std::int64_t whole = 0;
    std::uint64_t unsignedWhole = 0;
    double real = 0;
};

// The value must not be null, as its type is dereferenced at once; Convert checks that beforehand.
Number NumberFrom(const Boxed& value) {
    const TypeInfo& source = *value.Type();
    const void* object = value.Address();
    Number number;
    switch (source.Kind()) {
    case TypeKind::Bool:
        number.whole = source.BoolValue(object) ? 1 : 0;
        break;
    case TypeKind::Integer:
        if (source.IsSigned()) {
            number.whole = source.SignedValue(object);
        } else {
            // Kept apart from the signed form so that values above the signed 64-bit maximum, such
            // as 18446744073709551615, stay exact.
            number.isUnsigned = true;
            number.unsignedWhole = source.UnsignedValue(object);
        }
        break;
    case TypeKind::Enum:
        number.whole = source.EnumValue(object);
        break;
    case TypeKind::Float:
        number.isFloat = true;
        number.real = source.FloatValue(object);
        break;
    case TypeKind::String: {
        // Invariant culture: sign, digits, decimal point, exponent.
        std::string_view text = Trim(TypeInfo::StringValue(object));
        // std::from_chars accepts a leading minus but no plus, so the plus is dropped here.
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
        }
        const char* end = text.data() + text.size();
        // Whole numbers are tried first to keep digits a double would lose: 9007199254740993 stays
        // exact. The entire text must be used up, so "12.5", which stops at the point, goes on to
        // the floating-point attempt, as does a whole number too large for 64 signed bits.
        if (auto [p, e] = std::from_chars(text.data(), end, number.whole);
            e == std::errc() && p == end && !text.empty()) {
            break;
        }
        number.isFloat = true;
        // This also accepts "inf" and "nan"; StoreInteger turns them away later with its
        // finiteness test.
        if (auto [p, e] = std::from_chars(text.data(), end, number.real);
            e == std::errc() && p == end && !text.empty()) {
            break;
        }
        throw std::invalid_argument("Input string was not in a correct format.");
    }
    default:
        throw std::invalid_argument("Invalid cast from '" + source.Name() + "'.");
    }
    return number;
}

// The wide bounds are checked here and the target's own width by its setter; a false from the
// setter ends in std::out_of_range like any other misfit.
void StoreInteger(const Number& number, const TypeInfo& target, void* object) {
    bool stored = false;
    if (number.isFloat) {
        // Under the default rounding mode ties go to the even neighbour: 2.5 becomes 2 and 3.5
        // becomes 4.
        const double rounded = std::nearbyint(number.real);
        if (std::isfinite(rounded)) {
            if (target.IsSigned()) {
                // The range is tested before the cast because casting a double outside it is
                // undefined. The upper bound is exclusive: 2^63 is exactly representable as a
                // double, but the largest signed value, one less, is not.
                stored = rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0 &&
                         target.SetSigned(object, static_cast<std::int64_t>(rounded));
            } else {
                // A value such as -0.4 has already been rounded to negative zero, which passes
                // this test and is stored as 0.
                stored = rounded >= 0 && rounded < 18446744073709551616.0 &&
                         target.SetUnsigned(object, static_cast<std::uint64_t>(rounded));
            }
        }
    } else if (number.isUnsigned) {
        stored = target.SetUnsigned(object, number.unsignedWhole);
    } else if (target.IsSigned() || number.whole >= 0) {
        stored = target.IsSigned()
                     ? target.SetSigned(object, number.whole)
                     : target.SetUnsigned(object, static_cast<std::uint64_t>(number.whole));
    }
    if (!stored) {
        TooLarge(target);
    }
}

// Whole numbers beyond 2^53 may lose their lowest digits here.
double RealOf(const Number& number) {
    if (number.isFloat) {
        return number.real;
    }
    return number.isUnsigned ? static_cast<double>(number.unsignedWhole)
                             : static_cast<double>(number.whole);
}

} // namespace

// True does not promise that every target works: an enumeration value counts as convertible, yet
// Convert refuses to make a flag of it.
bool ValueConverter::IsConvertible(const Boxed& value) {
    if (value.IsNull()) {
        return false;
    }
    switch (value.Type()->Kind()) {
    case TypeKind::Bool:
    case TypeKind::Integer:
    case TypeKind::Float:
    case TypeKind::String:
    case TypeKind::Enum:
        return true;
    default:
        return false;
    }
}

Boxed ValueConverter::Convert(const Boxed& value, const TypeInfo& target) {
    if (value.IsNull()) {
        throw std::invalid_argument("Null object cannot be converted to a value type.");
    }
    const TypeInfo& source = *value.Type();
    // Types are compared by the address of their TypeInfo. This comes before the object is
    // created, so a value of any kind converts to its own type.
    if (&source == &target) {
        return value;
    }
    std::shared_ptr<void> object = target.Create();
    if (object == nullptr) {
        CannotConvert(source, target);
    }
    switch (target.Kind()) {
    case TypeKind::Integer:
        StoreInteger(NumberFrom(value), target, object.get());
        break;
    case TypeKind::Float:
        target.SetFloat(object.get(), RealOf(NumberFrom(value)));
        break;
    case TypeKind::Bool:
        // Texts become flags by word alone, in any letter case and with outer white space trimmed.
        // "1" is refused although the number 1 gives true.
        if (source.Kind() == TypeKind::String) {
            const std::string_view text = Trim(TypeInfo::StringValue(value.Address()));
            if (engine::EqualsIgnoreCase(text, "true")) {
                target.SetBool(object.get(), true);
            } else if (engine::EqualsIgnoreCase(text, "false")) {
                target.SetBool(object.get(), false);
            } else {
                throw std::invalid_argument("String was not recognized as a valid Boolean.");
            }
        } else if (source.Kind() == TypeKind::Enum) {
            CannotConvert(source, target);
        } else {
            // Anything but zero is true, including 0.5 and NaN.
            target.SetBool(object.get(), RealOf(NumberFrom(value)) != 0);
        }
        break;
    case TypeKind::String: {
        const void* from = value.Address();
        std::string text;
        switch (source.Kind()) {
        case TypeKind::Bool:
            text = source.BoolValue(from) ? "True" : "False";
            break;
        case TypeKind::Integer:
            text = source.IsSigned() ? std::to_string(source.SignedValue(from))
                                     : std::to_string(source.UnsignedValue(from));
            break;
        case TypeKind::Float: {
            char buffer[32];
            const auto written =
                source.Size() == 4
                    ? std::to_chars(buffer, buffer + sizeof buffer,
                                    static_cast<float>(source.FloatValue(from)))
                    : std::to_chars(buffer, buffer + sizeof buffer, source.FloatValue(from));
            text.assign(buffer, written.ptr);
            break;
        }
        case TypeKind::Enum: {
            const engine::EnumMember* member = source.FindMember(source.EnumValue(from));
            // A number without a named member is written as its digits.
            text = member != nullptr ? member->name : std::to_string(source.EnumValue(from));
            break;
        }
        default:
            CannotConvert(source, target);
        }
        TypeInfo::SetString(object.get(), std::move(text));
        break;
    }
    case TypeKind::Enum: {
        // Integers are the one source accepted here; a text holding a member's name is refused,
        // and so are flags and fractional numbers.
        if (source.Kind() != TypeKind::Integer) {
            CannotConvert(source, target);
        }
        const Number number = NumberFrom(value);
        if (number.isUnsigned || !target.SetEnumValue(object.get(), number.whole)) {
            TooLarge(target);
        }
        break;
    }
    default:
        CannotConvert(source, target);
    }
    // The box takes over the object only now, so a throw above releases it and the caller never
    // sees a half-converted value.
    return Boxed(&target, std::move(object));
}

} // namespace engine
