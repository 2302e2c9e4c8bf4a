#pragma once

#include "engine/core/Reflection.h"
#include "engine/serial/JsonValue.h"
#include "engine/serial/ObjectLayout.h"
#include "engine/serial/ObjectReader.h"
#include "engine/serial/ObjectWriter.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Writes object graphs as value trees of the dialect (ObjectWriter) and reads them back
// (ObjectReader), over the reflection registry. One instance serves one top-level call at a
// time; Warnings() belong to the last one.
class ObjectSerializer {
public:
    // Object graphs this deep or deeper are refused, by the writer and by the reader alike.
    static constexpr int MaxDepth = ObjectLayout::MaxDepth;
    static constexpr std::size_t CopyBudget = ObjectReader::CopyBudget;

    // `object` is the address of a value of the C++ type `storage` describes. Throws
    // SerializeError.
    [[nodiscard]] JsonValue Write(const void* object, const TypeInfo& storage);
    template <class T> [[nodiscard]] JsonValue Write(const T& value) {
        return Write(&value, Reflection::Of<T>());
    }

    // Reads `node` into the value at `object`; false when the value itself could not be built
    // (it is then left as it was).
    bool Read(const JsonValue& node, const TypeInfo& storage, void* object);
    template <class T> bool Read(const JsonValue& node, T& value) {
        return Read(node, Reflection::Of<T>(), &value);
    }

    [[nodiscard]] const std::vector<std::string>& Warnings() const {
        return lastWasWrite_ ? writer_.Warnings() : reader_.Warnings();
    }

    // The compact text of a value (Write, then print).
    template <class T> [[nodiscard]] static std::string ToText(const T& value) {
        return ToText(&value, Reflection::Of<T>());
    }
    [[nodiscard]] static std::string ToText(const void* object, const TypeInfo& storage);

private:
    ObjectWriter writer_;
    ObjectReader reader_;
    bool lastWasWrite_ = false;
};

} // namespace engine
