#pragma once

#include "engine/serial/JsonValue.h"

#include <string>
#include <string_view>

namespace engine {

// Prints the compact text of the dialect: no white space, keys in insertion order, floats in
// the 15-digit general format with ".0" on whole numbers, strings with everything above 0x7F
// escaped as UTF-16 units.
class JsonPrinter {
public:
    [[nodiscard]] static std::string Print(const JsonValue& value);
    static void Print(const JsonValue& value, std::string& out);

    // A UTF-8 text as a quoted string; invalid UTF-8 bytes print as U+FFFD.
    static void AppendString(std::string& out, std::string_view text);
    static void AppendDouble(std::string& out, double value);
    [[nodiscard]] static std::string FormatDouble(double value);
    // A 32-bit float as the writer widens it: rounded to 7 significant digits, except the
    // largest and smallest finite values, the infinities and NaN.
    [[nodiscard]] static double WidenFloat(float value);
};

} // namespace engine
