#pragma once

#include "engine/core/Reflection.h"
#include "engine/serial/JsonValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace Game::GlobalComponent {

// The game's bridge to the JSON object serializer: saved values, the quest tree, dialogs,
// camera configurations and touch layouts all go through it. Every call uses a fresh
// serializer, so no state is shared between calls.
class TolvaSerializier {
public:
    // The compact text of `obj` written with the untyped object as its declared type, so
    // every non-null value carries "$type".
    [[nodiscard]] static std::string JSONSerialize(const engine::Boxed& obj);

    // Parses `text` and builds the untyped value it describes. A text that does not parse
    // throws engine::JsonParseError with the parser's message; problems while building are
    // not errors: whatever was built is returned (null when nothing was).
    [[nodiscard]] static engine::Boxed JSONDeserialize(std::string_view text);

    // The same, building a T (a default T when nothing could be built).
    template <class T> [[nodiscard]] static T JSONDeserialize(std::string_view text) {
        T value{};
        (void)DeserializeInto(text, engine::Reflection::Of<T>(), &value);
        return value;
    }

    // Parses `text` as plain data: objects in text order, arrays, numbers, booleans and texts;
    // a value of any other "$type" is left out, never built. A text that does not parse throws
    // engine::JsonParseError. For camera configurations and touch layouts.
    [[nodiscard]] static engine::JsonValue JSONDeserializePlain(std::string_view text);

    // `object` is the address of a value of the C++ type `type` describes. False when the
    // text parsed but its value could not be built (an unknown "$type", say); `problem`, when
    // given, then says why. `warnings`, when given, gets what was left out of a value that
    // was built.
    static bool DeserializeInto(std::string_view text, const engine::TypeInfo& type, void* object,
                                std::string* problem = nullptr,
                                std::vector<std::string>* warnings = nullptr);
};

} // namespace Game::GlobalComponent
