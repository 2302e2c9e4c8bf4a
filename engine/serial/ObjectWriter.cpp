/*
 * Turns an object graph into a value tree in one walk followed by two patching passes. WriteSlot
 * decides how a storage place is treated, WriteObject numbers tracked objects and adds "$type",
 * and WriteKind emits the value, going back to WriteSlot for members, elements and entries. The
 * walk keeps the addresses of nodes that hold weak references or numbered objects; Write then
 * fills in those references and afterwards adds "$id" to the objects referred to. Nodes must
 * therefore stay where they are once written, which is why containers reserve their room first.
 */
#include "engine/serial/ObjectWriter.h"

#include "engine/serial/JsonParser.h"
#include "engine/serial/JsonPrinter.h"
#include "engine/serial/ObjectLayout.h"

#include <cstdint>
#include <limits>

namespace engine {

namespace {

// Room kept in every object node for "$type" and "$id", so adding them later never moves
// the member nodes whose addresses the writer keeps.
constexpr std::size_t MetadataSlack = 2;

// Names hidden by a derived level are counted as well, so the sum is an upper bound on the members
// written.
std::size_t FieldCount(const TypeInfo& type) {
    std::size_t count = 0;
    for (const TypeInfo* level = &type; level != nullptr; level = level->Base()) {
        count += level->Fields().size();
    }
    return count;
}

// Writes "$content" around a node that is not an object, keeping room for metadata.
void WrapInObject(JsonValue& node) {
    // The wrapper ends up in the same node, so an address kept in nodes_ stays good while the
    // value sinks one level: 5 becomes {"$content": 5}. Nodes inside a moved array must keep their
    // addresses too, since links_ or nodes_ may point at them.
    JsonObject wrapper;
    wrapper.Reserve(1 + MetadataSlack);
    wrapper.Add("$content", std::move(node));
    node = JsonValue(std::move(wrapper));
}

} // namespace

JsonValue ObjectWriter::Write(const void* object, const TypeInfo& storage) {
    // A write that threw leaves links_ and nodes_ pointing into a tree that no longer exists, so
    // the state is reset at the start and not only at the end.
    numbers_.clear();
    nodes_.clear();
    referenced_.clear();
    warnings_.clear();
    links_.clear();
    JsonValue root;
    WriteSlot(object, storage, root, 0);
    // A reference names its object by number once the whole graph is numbered, so it may
    // point forward, backward or at the object holding it.
    for (const Link& link : links_) {
        const auto it = numbers_.find(link.target);
        if (it == numbers_.end()) {
            warnings_.push_back("a reference to an object of type " + link.target.type->Name() +
                                " that the written values do not own is written as null");
            *link.node = JsonValue();
            continue;
        }
        // Marking the target before the loop below is what earns it an "$id"; without it the
        // "$ref" would name a number that no node carries.
        referenced_[it->second] = true;
        JsonObject reference;
        reference.Add("$ref", std::to_string(it->second));
        *link.node = JsonValue(std::move(reference));
    }
    links_.clear();
    // "$id" goes on last, after the members and "$type", once every reference is known.
    for (std::size_t number = 0; number < nodes_.size(); ++number) {
        // Objects met once stay unnumbered in the output, so numbers may have gaps: if only the
        // third tracked object is shared, the text holds just "$id": "2".
        if (!referenced_[number]) {
            continue;
        }
        JsonValue& node = *nodes_[number];
        // A node already wrapped for "$type" is an object by now and is not wrapped again.
        if (!node.IsObject()) {
            WrapInObject(node);
        }
        node.AsObject().Set("$id", std::to_string(number));
    }
    nodes_.clear();
    // Text levels can outnumber graph levels, because "$content" wrappers and key/value pairs add
    // their own. The check has to wait until the last wrapper is in place.
    if (ObjectLayout::TextDepth(root) > JsonParser::MaxDepth) {
        throw SerializeError("the text would nest deeper than " +
                             std::to_string(JsonParser::MaxDepth) + " levels");
    }
    return root;
}

void ObjectWriter::WriteSlot(const void* storage, const TypeInfo& declared, JsonValue& out,
                             int depth) {
    // WriteObject alone raises the depth, so an optional and its content share one level. A depth
    // equal to the limit is already refused.
    if (depth >= ObjectLayout::MaxDepth) {
        throw SerializeError("object graph is nested " + std::to_string(ObjectLayout::MaxDepth) +
                             " levels deep or deeper");
    }
    switch (declared.Kind()) {
    case TypeKind::Any: {
        const Boxed& boxed = *static_cast<const Boxed*>(storage);
        if (boxed.IsNull()) {
            out = JsonValue();
            return;
        }
        // With no declared type to compare against, a non-null value here always gets its "$type".
        WriteObject(boxed.Address(), *boxed.Type(), nullptr, true, out, depth);
        return;
    }
    case TypeKind::Pointer: {
        const Boxed boxed = declared.Load(storage);
        if (boxed.IsNull()) {
            out = JsonValue();
            return;
        }
        const TypeInfo& element = declared.Element();
        WriteObject(boxed.Address(), *boxed.Type(), &element, element.AdmitsSubtypes(), out, depth);
        return;
    }
    case TypeKind::Reference: {
        const Boxed boxed = declared.Load(storage);
        out = JsonValue();
        if (!boxed.IsNull()) {
            // The owner may come later in the walk, so the node stays null and only its address is
            // kept for Write to fill.
            links_.push_back({Identity{boxed.Address(), boxed.Type()}, &out});
        }
        return;
    }
    case TypeKind::Optional:
        if (!declared.HasValue(storage)) {
            out = JsonValue();
            return;
        }
        WriteSlot(declared.ValueOf(storage), declared.Element(), out, depth);
        return;
    default:
        WriteObject(storage, declared, &declared, false, out, depth);
        return;
    }
}

void ObjectWriter::WriteObject(const void* object, const TypeInfo& actual, const TypeInfo* declared,
                               bool admitsSubtypes, JsonValue& out, int depth) {
    if (actual.IsTracked()) {
        // The number is the index into nodes_ and referenced_, which grow together below. It is
        // taken before the members are written, so a cycle back to this object ends in a "$ref"
        // instead of endless recursion. The type is part of the identity because an object and its
        // first member can share an address.
        const auto [it, first] = numbers_.try_emplace(Identity{object, &actual}, nodes_.size());
        if (!first) {
            referenced_[it->second] = true;
            JsonObject reference;
            reference.Add("$ref", std::to_string(it->second));
            out = JsonValue(std::move(reference));
            return;
        }
        nodes_.push_back(&out);
        referenced_.push_back(false);
    }
    WriteKind(object, actual, out, depth + 1);
    // This must follow WriteKind, which assigns the whole node and would wipe out an earlier
    // "$type".
    if (admitsSubtypes && &actual != declared) {
        if (!out.IsObject()) {
            WrapInObject(out);
        }
        out.AsObject().Set("$type", actual.Name());
    }
}

void ObjectWriter::WriteKind(const void* object, const TypeInfo& type, JsonValue& out, int depth) {
    switch (type.Kind()) {
    case TypeKind::Bool:
        out = JsonValue(type.BoolValue(object));
        return;
    case TypeKind::Integer:
        if (type.IsSigned()) {
            out = JsonValue(type.SignedValue(object));
        } else {
            const std::uint64_t value = type.UnsignedValue(object);
            // 9223372036854775807 still fits; one more would turn negative in the cast below, so
            // it is refused first.
            if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                throw SerializeError("unsigned value " + std::to_string(value) +
                                     " is above the signed 64-bit range and cannot be written");
            }
            out = JsonValue(static_cast<std::int64_t>(value));
        }
        return;
    case TypeKind::Float:
        out = JsonValue(type.Size() == 4
                            ? JsonPrinter::WidenFloat(static_cast<float>(type.FloatValue(object)))
                            : type.FloatValue(object));
        return;
    case TypeKind::String:
        out = JsonValue(TypeInfo::StringValue(object));
        return;
    case TypeKind::Enum:
        out = JsonValue(ObjectLayout::EnumText(type, type.EnumValue(object)));
        return;
    case TypeKind::Class: {
        if (const TypeInfo* layout = type.LayoutType()) {
            // The shared pointer keeps the converted value alive while it is read. Calling
            // WriteKind directly means the layout value gets no number or "$type" of its own and
            // adds no depth.
            const std::shared_ptr<void> value = type.ToLayout(object);
            WriteKind(value.get(), *layout, out, depth);
            return;
        }
        out = JsonValue(JsonObject());
        JsonObject& members = out.AsObject();
        // The room must be there before the first Add, since WriteSlot may keep a slot's address
        // and growth would leave it dangling.
        members.Reserve(FieldCount(type) + MetadataSlack);
        // Most derived level first; a name already written hides the base's member.
        void* level = const_cast<void*>(object);
        for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) {
            // Field addresses count from the start of their own level, so a base's fields need the
            // pointer moved to that base within the full object.
            if (t != &type) {
                level = type.Upcast(const_cast<void*>(object), *t);
            }
            for (const FieldInfo& field : t->Fields()) {
                if (members.Contains(field.Name())) {
                    continue;
                }
                JsonValue& slot = members.Add(field.Name(), JsonValue());
                WriteSlot(field.Address(level), field.Type(), slot, depth);
            }
        }
        return;
    }
    case TypeKind::List: {
        out = JsonValue(JsonArray());
        JsonArray& items = out.AsArray();
        const std::size_t count = type.Count(object);
        // Reserved for the same reason as class members: a later element must not move the earlier
        // ones.
        items.reserve(count);
        const TypeInfo& element = type.Element();
        for (std::size_t i = 0; i < count; ++i) {
            WriteSlot(type.ElementAt(object, i), element, items.emplace_back(), depth);
        }
        return;
    }
    case TypeKind::Dictionary: {
        const TypeInfo& key = type.Key();
        const TypeInfo& value = type.Element();
        // Text and enum keys can serve as member names; other keys need the list of pairs further
        // down.
        if (key.Kind() == TypeKind::String || key.Kind() == TypeKind::Enum) {
            out = JsonValue(JsonObject());
            JsonObject& entries = out.AsObject();
            entries.Reserve(type.Count(object) + MetadataSlack);
            type.ForEach(object, [&](const void* k, const void* v) {
                std::string name = key.Kind() == TypeKind::String
                                       ? TypeInfo::StringValue(k)
                                       : ObjectLayout::EnumText(key, key.EnumValue(k));
                if (ObjectLayout::IsMetadataKey(name)) {
                    // It would be read as metadata, and could cost the other entries.
                    warnings_.push_back("dictionary key \"" + name + "\" is left out");
                    return;
                }
                WriteSlot(v, value, entries.Set(name, JsonValue()), depth);
            });
            return;
        }
        // Without this case an empty dictionary would be [] or {} depending on its key type.
        if (type.Count(object) == 0) {
            out = JsonValue(JsonObject());
            return;
        }
        out = JsonValue(JsonArray());
        JsonArray& pairs = out.AsArray();
        pairs.reserve(type.Count(object));
        type.ForEach(object, [&](const void* k, const void* v) {
            JsonObject pair;
            // Adding "Value" must not move the "Key" node, whose address may already be kept. The
            // pair goes into the array before it is filled, so addresses are taken at its final
            // place. A key 1 with value "a" gives {"Key": 1, "Value": "a"}.
            pair.Reserve(2);
            JsonValue& pairNode = pairs.emplace_back(std::move(pair));
            JsonObject& members = pairNode.AsObject();
            WriteSlot(k, key, members.Add("Key", JsonValue()), depth);
            WriteSlot(v, value, members.Add("Value", JsonValue()), depth);
        });
        return;
    }
    // A boxed value or a layout can itself be of one of these kinds, so it goes back through the
    // slot rules.
    case TypeKind::Any:
    case TypeKind::Pointer:
    case TypeKind::Reference:
    case TypeKind::Optional:
        WriteSlot(object, type, out, depth);
        return;
    }
}

} // namespace engine
