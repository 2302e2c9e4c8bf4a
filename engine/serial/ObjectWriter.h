#pragma once

#include "engine/core/Reflection.h"
#include "engine/serial/JsonValue.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A value that cannot be written at all (an unsigned 64-bit value above the signed range, an
// object graph nested too deep).
class SerializeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes an object graph as a value tree of the dialect, against its storage type (the
// declared type of the field, element or call): when the actual type differs and the
// storage type admits subtypes, "$type" names it; a shared object is written once, later
// places hold "$ref" and the first one gets "$id"; a non-owning reference (std::weak_ptr) is
// always a "$ref" to the place that owns its object, or null when none does; a value that needs
// metadata but is not an object is wrapped in "$content". One instance serves one top-level write
// at a time.
class ObjectWriter {
public:
    // `object` is the address of a value of the C++ type `storage` describes. Throws
    // SerializeError.
    [[nodiscard]] JsonValue Write(const void* object, const TypeInfo& storage);

    [[nodiscard]] const std::vector<std::string>& Warnings() const { return warnings_; }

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

    void WriteSlot(const void* storage, const TypeInfo& declared, JsonValue& out, int depth);
    void WriteObject(const void* object, const TypeInfo& actual, const TypeInfo* declared,
                     bool admitsSubtypes, JsonValue& out, int depth);
    void WriteKind(const void* object, const TypeInfo& type, JsonValue& out, int depth);

    // A reference waiting for the number of its object.
    struct Link {
        Identity target;
        JsonValue* node;
    };

    std::unordered_map<Identity, std::size_t, IdentityHash> numbers_;
    std::vector<Link> links_;
    std::vector<JsonValue*> nodes_; // the node of each numbered object, to add "$id" later
    std::vector<bool> referenced_;
    std::vector<std::string> warnings_;
};

} // namespace engine
