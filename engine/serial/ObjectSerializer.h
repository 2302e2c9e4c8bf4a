#pragma once

#include "engine/core/Reflection.h"
#include "engine/serial/JsonValue.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// A value that cannot be written at all (an unsigned 64-bit value above the signed range, an
// object graph nested too deep).
class SerializeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes object graphs as value trees of the dialect and reads them back, over the reflection
// registry. A value is written against its storage type (the declared type of the field,
// element or call): when the actual type differs and the storage type admits subtypes,
// "$type" names it; a shared object is written once, later places hold "$ref" and the first
// one gets "$id"; a value that needs metadata but is not an object is wrapped in "$content".
//
// Reading resolves "$type" only among registered types the storage type can hold; an
// unknown name leaves that value unbuilt. A member or element that fails is left out and
// noted in Warnings(); the rest is built. One instance serves one top-level call.
class ObjectSerializer {
public:
    // Object graphs deeper than this are refused, so every written text parses again.
    static constexpr int MaxDepth = 256;
    // A read copies at most this many text nodes' worth of objects referred to by value.
    static constexpr std::size_t CopyBudget = 1'000'000;

    // `object` is the address of a value of the C++ type `storage` describes.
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

    [[nodiscard]] const std::vector<std::string>& Warnings() const { return warnings_; }

    // The compact text of a value (Write, then print).
    template <class T> [[nodiscard]] static std::string ToText(const T& value) {
        return ToText(&value, Reflection::Of<T>());
    }
    [[nodiscard]] static std::string ToText(const void* object, const TypeInfo& storage);

private:
    struct Identity {
        const void* address;
        const TypeInfo* type;
        bool operator==(const Identity&) const = default;
    };
    struct IdentityHash {
        std::size_t operator()(const Identity& id) const {
            return std::hash<const void*>{}(id.address) ^ (std::hash<const void*>{}(id.type) * 31);
        }
    };
    struct Registered {
        Boxed value;
        bool embedded = false; // lives inside another value: shared places get a copy
        bool open = true;      // still being read
        // No copy was made while it was read; only such objects are copied, so a short text
        // cannot unfold into copies of copies.
        std::size_t copiesAtOpen = 0;
        bool copyFree = false;
        const JsonValue* node = nullptr; // its text, to weigh a copy
        std::size_t weight = 0;          // nodes of that text, once counted
    };
    struct Meta;

    void WriteSlot(const void* storage, const TypeInfo& declared, JsonValue& out, int depth);
    void WriteObject(const void* object, const TypeInfo& actual, const TypeInfo* declared,
                     bool admitsSubtypes, JsonValue& out, int depth);
    void WriteKind(const void* object, const TypeInfo& type, JsonValue& out, int depth);

    bool ReadSlot(const JsonValue& node, const TypeInfo& declared, void* storage, int depth);
    bool ReadBoxed(const JsonValue& node, const TypeInfo* declared, const Boxed& existing,
                   Boxed& out, int depth);
    bool ReadInPlace(const JsonValue& node, const TypeInfo& type, void* object, int depth);
    bool ReadKind(const JsonValue& node, const TypeInfo& type, void* object, int depth);
    bool ReadDictionary(const JsonValue& node, const TypeInfo& type, void* object, int depth);
    bool ResolveType(const JsonValue& name, const TypeInfo* declared, const TypeInfo*& type);
    bool ResolveReference(const JsonValue& number, const TypeInfo* declared, Boxed& out);
    // The object number registered, or -1 when the node holds no number.
    std::int64_t RegisterNumber(const JsonValue& number, Boxed value, bool embedded,
                                const JsonValue& node);
    void Close(std::int64_t number);
    bool Fail(std::string message);

    // Writing
    std::unordered_map<Identity, std::size_t, IdentityHash> numbers_;
    std::vector<JsonValue*> nodes_; // the node of each numbered object, to add "$id" later
    std::vector<bool> referenced_;
    // Reading
    std::unordered_map<std::int64_t, Registered> registered_;
    std::size_t copiesMade_ = 0;
    std::size_t copiedNodes_ = 0;
    std::vector<std::string> warnings_;
};

} // namespace engine
