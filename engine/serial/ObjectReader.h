#pragma once

#include "engine/core/Reflection.h"
#include "engine/serial/JsonValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Builds an object graph from a value tree of the dialect, over the reflection registry.
// "$type" resolves only among registered types the storage type can hold; an unknown name
// leaves that value unbuilt. A member or element that fails is left out and noted in
// Warnings(); the rest is built. A non-owning reference (std::weak_ptr) is resolved once the
// whole text is built, so it may point backward, forward or at its own object; one to an
// object that no owning place holds is dropped with a warning. An owning place that refers
// to an object still being read (a cycle of shared ownership) is refused. One instance
// serves one top-level read at a time.
class ObjectReader {
public:
    // A read copies at most this many text nodes' worth of objects referred to by value.
    static constexpr std::size_t CopyBudget = 1'000'000;

    // Reads `node` into the value at `object`, of the C++ type `storage` describes; false
    // when the value itself could not be built (it is then left as it was).
    bool Read(const JsonValue& node, const TypeInfo& storage, void* object);

    [[nodiscard]] const std::vector<std::string>& Warnings() const { return warnings_; }

private:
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
        int height = -1;                 // levels of that text, once counted
    };
    struct Meta;

    // A reference place whose object is named by number, filled in at the end of the read.
    struct Link {
        void* slot;
        const TypeInfo* type; // the reference type of the slot
        std::int64_t number;
    };
    // An object first met at a reference place, kept alive until the read ends.
    struct HeldAtLink {
        std::int64_t number;
        Boxed value;
    };

    bool ReadSlot(const JsonValue& node, const TypeInfo& declared, void* storage, int depth);
    bool ReadSlotKind(const JsonValue& node, const TypeInfo& declared, void* storage, int depth);
    bool ReadReference(const JsonValue& node, const TypeInfo& declared, void* storage, int depth);
    void ResolveLinks();
    bool ReadBoxed(const JsonValue& node, const TypeInfo* declared, const Boxed& existing,
                   Boxed& out, int depth);
    bool ReadInPlace(const JsonValue& node, const TypeInfo& type, void* object, int depth);
    bool ReadKind(const JsonValue& node, const TypeInfo& type, void* object, int depth);
    bool ReadDictionary(const JsonValue& node, const TypeInfo& type, void* object, int depth);
    bool ResolveType(const JsonValue& name, const TypeInfo* declared, const TypeInfo*& type);
    // `depth` is that of the place referring: the object is written in full at one of its
    // places, so each must leave it room below the nesting limit.
    bool ResolveReference(const JsonValue& number, const TypeInfo* declared, Boxed& out, int depth);
    // The object number registered, or -1 when the node holds no number.
    std::int64_t RegisterNumber(const JsonValue& number, Boxed value, bool embedded,
                                const JsonValue& node);
    void Close(std::int64_t number);
    bool Fail(std::string message);

    std::unordered_map<std::int64_t, Registered> registered_;
    std::vector<Link> links_;
    std::vector<HeldAtLink> heldAtLinks_;
    std::size_t copiesMade_ = 0;
    std::size_t copiedNodes_ = 0;
    std::vector<std::string> warnings_;
};

} // namespace engine
