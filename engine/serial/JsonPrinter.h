#pragma once

#include "engine/serial/JsonValue.h"

#include <string>
#include <string_view>

namespace engine {

// Prints the compact text of the dialect: no white space, keys in insertion order, floats in
// the 15-digit general format with ".0" on whole numbers (more digits where 15 would not
// read back), strings with everything above 0x7F escaped as UTF-16 units.
class JsonPrinter {
public:
    [[nodiscard]] static std::string Print(const JsonValue& value);
    static void Print(const JsonValue& value, std::string& out);

    // A UTF-8 text as a quoted string. A byte that is not valid UTF-8 prints as the escape
    // \udc80 to \udcff, which the parser reads back as that byte, so every text reads back
    // as the same bytes.
    static void AppendString(std::string& out, std::string_view text);
    // 15 significant digits where they read back as the same double, else the shortest
    // digits that do; NaN, Infinity and -Infinity by name.
    static void AppendDouble(std::string& out, double value);
    [[nodiscard]] static std::string FormatDouble(double value);
    // A 32-bit float as the writer widens it: rounded to 7 significant digits, or to 15 where
    // 7 would read back as another float (the largest finite ones, for one); the infinities
    // and NaN as they are.
    [[nodiscard]] static double WidenFloat(float value);
};

} // namespace engine
