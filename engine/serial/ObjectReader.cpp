/*
 * Fills existing storage from a tree of JSON nodes, guided by the reflected type of each place.
 * ReadSlot goes through ReadSlotKind to ReadBoxed for values with an object of their own or to
 * ReadInPlace for values inside their container; both unwrap the metadata with Meta, register a
 * numbered object, and let ReadKind fill it, which calls ReadSlot again for the parts. Non-owning
 * references are queued in links_ during this walk and stored by ResolveLinks after it. A part
 * that fails adds a warning and is left out, while its siblings are still read.
 */
#include "engine/serial/ObjectReader.h"

#include "engine/serial/JsonPrinter.h"
#include "engine/serial/ObjectLayout.h"

#include <cmath>
#include <map>

namespace engine {

namespace {

// Object numbers are written as strings; older texts also hold plain integers.
bool NumberOf(const JsonValue& node, std::int64_t& number) {
    if (node.IsInteger()) {
        number = node.AsInteger();
        return true;
    }
    return node.IsString() && ObjectLayout::ParseInteger(node.AsString(), number);
}

// Turns the name of a JSON member into a dictionary key. Kinds without a case here return false,
// so dictionaries keyed by them can be read only from the array form in ReadDictionary.
bool ReadKeyText(const std::string& text, const TypeInfo& type, void* key) {
    switch (type.Kind()) {
    case TypeKind::String:
        TypeInfo::SetString(key, text);
        return true;
    case TypeKind::Enum: {
        std::int64_t value = 0;
        return ObjectLayout::ParseEnumText(type, text, value) && type.SetEnumValue(key, value);
    }
    case TypeKind::Integer: {
        std::int64_t value = 0;
        return ObjectLayout::ParseInteger(text, value) && type.SetSigned(key, value);
    }
    case TypeKind::Bool:
        if (text == "true" || text == "True") {
            type.SetBool(key, true);
            return true;
        }
        if (text == "false" || text == "False") {
            type.SetBool(key, false);
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace

// What the metadata of a node says, after converting the older layouts.
struct ObjectReader::Meta {
    // The pointers lead into the tree being read and own nothing, so the tree must outlive them.
    // Null means that the node does not carry that piece of metadata.
    const JsonValue* body = nullptr;
    const JsonValue* type = nullptr;
    const JsonValue* id = nullptr;
    const JsonValue* reference = nullptr;
    const JsonValue* content = nullptr;

    [[nodiscard]] const JsonValue& Content() const { return content != nullptr ? *content : *body; }

    // Peels wrappers from the outside in. {"Type": "T", "Data": {"SourceId": "3", "Data": [1]}}
    // gives type "T", id "3" and the body [1]. Each turn goes one node deeper, so the loop ends
    // with the tree.
    static Meta Of(const JsonValue& node) {
        Meta meta;
        meta.body = &node;
        while (meta.body->IsObject()) {
            const JsonObject& object = meta.body->AsObject();
            // The exact size keeps ordinary objects apart from wrappers: one with "Data", "Type"
            // and a third member is taken as a body.
            if (object.Size() == 2) {
                if (const JsonValue* data = object.Find("Data")) {
                    if (const JsonValue* type = object.Find("Type")) {
                        // The outermost wrapper wins when several name a type; the same holds for
                        // the id.
                        meta.type = meta.type != nullptr ? meta.type : type;
                        meta.body = data;
                        continue;
                    }
                    if (const JsonValue* id = object.Find("SourceId")) {
                        meta.id = meta.id != nullptr ? meta.id : id;
                        meta.body = data;
                        continue;
                    }
                }
            }
            if (object.Size() == 1) {
                if (const JsonValue* reference = object.Find("ReferenceId")) {
                    meta.reference = reference;
                    return meta;
                }
            }
            break;
        }
        if (meta.body->IsObject()) {
            const JsonObject& object = meta.body->AsObject();
            // A reference ends the search at once, so callers must test it before they look at the
            // type, the id or the content.
            if (const JsonValue* reference = object.Find("$ref")) {
                meta.reference = reference;
                return meta;
            }
            meta.type = meta.type != nullptr ? meta.type : object.Find("$type");
            meta.id = meta.id != nullptr ? meta.id : object.Find("$id");
            meta.content = object.Find("$content");
        }
        return meta;
    }
};

// The state of an earlier call is dropped first, so one reader can serve several calls in turn.
// Links are resolved even after a failure, which also releases the registered objects and their
// pointers into the tree.
bool ObjectReader::Read(const JsonValue& node, const TypeInfo& storage, void* object) {
    registered_.clear();
    warnings_.clear();
    copiesMade_ = 0;
    copiedNodes_ = 0;
    links_.clear();
    heldAtLinks_.clear();
    const bool built = ReadSlot(node, storage, object, 0);
    ResolveLinks();
    return built;
}

// Stores the queued references now that the whole tree has been read, so a reference may stand
// before its object in the text. A link that cannot be stored costs a warning and does not change
// the result of Read.
void ObjectReader::ResolveLinks() {
    for (const Link& link : links_) {
        const std::string name = "object " + std::to_string(link.number);
        const auto it = registered_.find(link.number);
        if (it == registered_.end()) {
            warnings_.push_back("reference to " + name + " that the text does not hold is dropped");
            continue;
        }
        const Registered& entry = it->second;
        // An embedded object belongs to the container around it and has no shared owner that a
        // reference could be tied to.
        if (entry.embedded || entry.value.IsNull()) {
            warnings_.push_back(name + " is held by value; a reference to it is dropped");
            continue;
        }
        if (!link.type->Store(link.slot, entry.value)) {
            warnings_.push_back(name + " of type " + entry.value.Type()->Name() +
                                " cannot be referred to as " + link.type->Element().Name());
        }
    }
    links_.clear();
    // This must come before the use counts are tested. Each registered object that is not embedded
    // holds a share in its value, and with those shares alive no count would drop to 1.
    registered_.clear();
    // An object first met at a reference lives on only when an owning place took it too.
    for (const HeldAtLink& held : heldAtLinks_) {
        // A count of 1 means that heldAtLinks_ has the last share, so clearing the list below
        // frees the object.
        if (held.value.Shared().use_count() == 1) {
            warnings_.push_back(
                (held.number >= 0 ? "object " + std::to_string(held.number) : "an object") +
                " of type " + held.value.Type()->Name() +
                " is only referred to, never owned; its references are dropped");
        }
    }
    heldAtLinks_.clear();
}

// Returns false so that a caller can report and give up in one return statement.
bool ObjectReader::Fail(std::string message) {
    warnings_.push_back(std::move(message));
    return false;
}

bool ObjectReader::ReadSlot(const JsonValue& node, const TypeInfo& declared, void* storage,
                            int depth) {
    // Callers may destroy a slot whose read failed, such as a list item, and a link into it would
    // then dangle. With 3 links before the read and 5 at its failure, the list is cut back to 3.
    // Registered objects are not rolled back.
    const std::size_t links = links_.size();
    if (ReadSlotKind(node, declared, storage, depth)) {
        return true;
    }
    // What failed is left out, and the reference places inside it with it.
    links_.resize(links);
    return false;
}

// Handles a place that refers to an object without owning it. A number is only queued, while an
// object written out at this place is built at once and kept alive in heldAtLinks_ until the end
// of the read.
bool ObjectReader::ReadReference(const JsonValue& node, const TypeInfo& declared, void* storage,
                                 int depth) {
    if (node.IsNull()) {
        declared.Store(storage, Boxed());
        return true;
    }
    const Meta meta = Meta::Of(node);
    if (meta.reference != nullptr) {
        std::int64_t number = 0;
        if (!NumberOf(*meta.reference, number)) {
            return Fail("object reference is not a number");
        }
        // Resolved once every owning place is built: the object may come later in the text.
        links_.push_back({storage, &declared, number});
        return true;
    }
    // The object written in full where it is first met; an owning place may take it later.
    Boxed result;
    // The empty box passed as the existing value makes ReadBoxed create a new object instead of
    // reading into the one referred to so far.
    if (!ReadBoxed(node, &declared.Element(), Boxed(), result, depth)) {
        return false;
    }
    if (!declared.Store(storage, result)) {
        return Fail(result.Type()->Name() + " cannot be referred to as " +
                    declared.Element().Name());
    }
    // -1 marks an object without a usable number, which ResolveLinks then reports as "an object".
    std::int64_t number = -1;
    if (meta.id == nullptr || !NumberOf(*meta.id, number)) {
        number = -1;
    }
    heldAtLinks_.push_back({number, std::move(result)});
    return true;
}

bool ObjectReader::ReadSlotKind(const JsonValue& node, const TypeInfo& declared, void* storage,
                                int depth) {
    // Depth counts value levels from 0 at the root, so the deepest level accepted is MaxDepth - 1.
    // The check also bounds the recursion of the reader.
    if (depth >= ObjectLayout::MaxDepth) {
        return Fail("value is nested " + std::to_string(ObjectLayout::MaxDepth) +
                    " levels deep or deeper");
    }
    switch (declared.Kind()) {
    case TypeKind::Any: {
        Boxed& slot = *static_cast<Boxed*>(storage);
        // The result is built aside and moved in only on success, so a failure leaves the slot
        // with its old box. An object that was being read in place may still have been changed in
        // part.
        Boxed result;
        if (!ReadBoxed(node, nullptr, slot, result, depth)) {
            return false;
        }
        slot = std::move(result);
        return true;
    }
    case TypeKind::Pointer: {
        const TypeInfo& element = declared.Element();
        Boxed result;
        // The object held now is offered for reuse. When its type fits exactly it is filled in
        // place, and other owners of it see the new values.
        if (!ReadBoxed(node, &element, declared.Load(storage), result, depth)) {
            return false;
        }
        if (!declared.Store(storage, result)) {
            return Fail(result.Type()->Name() + " cannot be held as " + element.Name());
        }
        return true;
    }
    case TypeKind::Reference:
        return ReadReference(node, declared, storage, depth);
    case TypeKind::Optional: {
        if (node.IsNull()) {
            declared.Reset(storage);
            return true;
        }
        // Only a value made here is removed on failure; one that was there before stays, perhaps
        // partly read. ReadSlot has already cut the links into it when Reset runs.
        const bool had = declared.HasValue(storage);
        void* value = had ? declared.ValueOf(storage) : declared.EmplaceValue(storage);
        if (!ReadSlot(node, declared.Element(), value, depth)) {
            if (!had) {
                declared.Reset(storage);
            }
            return false;
        }
        return true;
    }
    default:
        return ReadInPlace(node, declared, storage, depth);
    }
}

// Chooses the type to build from a "$type" node. An unknown name fails, but a known type that does
// not fit the declared one only warns and falls back to the declared type. A null declared type
// accepts whatever is found.
bool ObjectReader::ResolveType(const JsonValue& name, const TypeInfo* declared,
                               const TypeInfo*& type) {
    if (!name.IsString()) {
        return Fail("\"$type\" is not a string");
    }
    const TypeInfo* found = Reflection::Find(name.AsString());
    if (found == nullptr) {
        return Fail("Unresolvable type \"" + name.AsString() + "\"");
    }
    if (found->Kind() == TypeKind::Any) {
        type = declared; // "System.Object" names no type of its own
        return true;
    }
    if (declared == nullptr || found->IsAssignableTo(*declared)) {
        type = found;
        return true;
    }
    warnings_.push_back("type \"" + found->Name() + "\" cannot be held as " + declared->Name() +
                        "; " + declared->Name() + " is used");
    type = declared;
    return true;
}

// Serves owning and in-place values, which need their object at once. Unlike the links of
// ReadReference, it can therefore use only objects registered earlier in the walk. A shared object
// is handed out as it is, an embedded one as a new copy.
bool ObjectReader::ResolveReference(const JsonValue& number, const TypeInfo* declared, Boxed& out,
                                    int depth) {
    std::int64_t id = 0;
    if (!NumberOf(number, id)) {
        return Fail("object reference is not a number");
    }
    const auto it = registered_.find(id);
    if (it == registered_.end()) {
        return Fail("reference to object " + std::to_string(id) + " that was not met before");
    }
    Registered& entry = it->second;
    if (entry.open) {
        // Shared ownership cannot express a cycle: the objects would never be freed.
        return Fail("reference to object " + std::to_string(id) +
                    " from inside itself is not kept");
    }
    if (entry.value.IsNull()) {
        return Fail("object " + std::to_string(id) + " cannot be copied");
    }
    if (declared != nullptr && !entry.value.Type()->IsAssignableTo(*declared)) {
        return Fail("object " + std::to_string(id) + " of type " + entry.value.Type()->Name() +
                    " cannot be held as " + declared->Name());
    }
    // Measured on first use and kept, since an object may be referred to many times.
    if (entry.height < 0) {
        entry.height = ObjectLayout::TextDepth(*entry.node);
    }
    // An object can be shallow where it was first read and too deep here. At depth 3 with height 2
    // the sum is 5, which must stay below MaxDepth.
    if (depth + entry.height >= ObjectLayout::MaxDepth) {
        return Fail("object " + std::to_string(id) + " would nest too deep at this place");
    }
    if (entry.embedded) {
        // Copies of copies could double at each step, so that ten short objects would grow to
        // about a thousand. The weight below would not show it, as it counts a "$ref" as a small
        // node and not as what it stands for.
        if (!entry.copyFree) {
            return Fail("object " + std::to_string(id) +
                        " holds copies of other objects and is not copied again");
        }
        // Zero means not counted yet, because a tree has at least one node.
        if (entry.weight == 0) {
            entry.weight = ObjectLayout::NodeCount(*entry.node);
        }
        // The budget covers all copies of one Read together, so many copies of a small object use
        // it up as well as a few of a large one.
        if (copiedNodes_ + entry.weight > CopyBudget) {
            return Fail("copies of object " + std::to_string(id) + " exceed the copy budget");
        }
        copiedNodes_ += entry.weight;
        ++copiesMade_;
        std::shared_ptr<void> copy = entry.value.Type()->Clone(entry.value.Address());
        if (copy == nullptr) {
            return Fail("object " + std::to_string(id) + " cannot be copied");
        }
        out = Boxed(entry.value.Type(), std::move(copy));
        return true;
    }
    out = entry.value;
    return true;
}

// Must run before the content is read, so that a reference from inside the object finds its entry
// open. Returns the number to pass to Close, or -1, which Close ignores; negative numbers are
// refused for that reason.
std::int64_t ObjectReader::RegisterNumber(const JsonValue& number, Boxed value, bool embedded,
                                          const JsonValue& node) {
    std::int64_t id = 0;
    if (!NumberOf(number, id) || id < 0) {
        warnings_.push_back("object number is not a number");
        return -1;
    }
    Registered entry{std::move(value), embedded};
    entry.copiesAtOpen = copiesMade_;
    entry.node = &node;
    // A number that occurs twice stands for the later object from here on.
    registered_.insert_or_assign(id, std::move(entry));
    return id;
}

// Runs after the content is read, whether or not that succeeded, so that later references do not
// find the entry open.
void ObjectReader::Close(std::int64_t number) {
    if (number < 0) {
        return;
    }
    if (const auto it = registered_.find(number); it != registered_.end()) {
        Registered& entry = it->second;
        entry.open = false;
        // The counter is unchanged when no copy was counted between opening and closing, so the
        // content holds none from ResolveReference.
        entry.copyFree = copiesMade_ == entry.copiesAtOpen;
        if (entry.embedded) {
            // The value lives inside a container that may still grow and move it: keep a
            // snapshot of it as it was read, for the copies.
            const TypeInfo* type = entry.value.Type();
            entry.value = Boxed(type, type->Clone(entry.value.Address()));
        }
    }
}

// Builds or reuses an object of its own for the node and returns it in out. A null declared type
// means that any type will do. On failure out may hold a half-read object, which the callers
// discard.
bool ObjectReader::ReadBoxed(const JsonValue& node, const TypeInfo* declared, const Boxed& existing,
                             Boxed& out, int depth) {
    if (node.IsNull()) {
        out = Boxed();
        return true;
    }
    const Meta meta = Meta::Of(node);
    if (meta.reference != nullptr) {
        return ResolveReference(*meta.reference, declared, out, depth);
    }
    const TypeInfo* type = declared;
    if (meta.type != nullptr && !ResolveType(*meta.type, declared, type)) {
        return false;
    }
    const JsonValue& content = meta.Content();
    // The content is tested rather than the node, so {"$id": "1", "$content": 5} becomes a 64-bit
    // integer. A null can still turn up here as "$content".
    if (type == nullptr) {
        // An untyped value without "$type": the natural type of the node.
        switch (content.Kind()) {
        case JsonKind::Null:
            out = Boxed();
            return true;
        case JsonKind::Bool:
            type = &Reflection::Of<bool>();
            break;
        case JsonKind::Integer:
            type = &Reflection::Of<std::int64_t>();
            break;
        case JsonKind::Float:
            type = &Reflection::Of<double>();
            break;
        case JsonKind::String:
            type = &Reflection::Of<std::string>();
            break;
        case JsonKind::Array:
            type = &Reflection::Of<std::vector<Boxed>>();
            break;
        case JsonKind::Object:
            type = &Reflection::Of<std::map<std::string, Boxed>>();
            break;
        }
    }
    // The types must be identical. If the place holds an object of a derived type and the text
    // names none, a new object of the declared type replaces it.
    if (!existing.IsNull() && existing.Type() == type) {
        out = existing; // read into the current value
    } else {
        std::shared_ptr<void> created = type->Create();
        if (created == nullptr) {
            return Fail(type->Name() + " cannot be created");
        }
        out = Boxed(type, std::move(created));
    }
    // The registered box shares ownership with out, so later references lead to this very object.
    const std::int64_t number =
        meta.id != nullptr ? RegisterNumber(*meta.id, out, false, content) : -1;
    const bool built = ReadKind(content, *type, out.Address(), depth + 1);
    Close(number);
    return built;
}

// Reads a value that lives inside its container and so cannot be replaced by another object or
// type. Null empties strings and containers, leaves a class value as it is, and fails for the
// other kinds.
bool ObjectReader::ReadInPlace(const JsonValue& node, const TypeInfo& type, void* object,
                               int depth) {
    if (node.IsNull()) {
        switch (type.Kind()) {
        case TypeKind::String:
            TypeInfo::SetString(object, {});
            return true;
        case TypeKind::List:
        case TypeKind::Dictionary:
            type.Clear(object);
            return true;
        case TypeKind::Class:
            return true;
        default:
            return Fail("null cannot be read as " + type.Name());
        }
    }
    const Meta meta = Meta::Of(node);
    if (meta.reference != nullptr) {
        Boxed target;
        if (!ResolveReference(*meta.reference, &type, target, depth)) {
            return false;
        }
        // The target may be of a derived type, so the address of its part of the declared type is
        // taken before copying.
        void* part = target.Type()->Upcast(target.Address(), type);
        if (part != object) {
            if (!type.CanCopy()) {
                return Fail(type.Name() + " cannot be copied");
            }
            type.Copy(object, part);
        }
        return true;
    }
    if (meta.type != nullptr) {
        const TypeInfo* found = &type;
        if (!ResolveType(*meta.type, &type, found)) {
            return false;
        }
        // The storage has the size and layout of the declared type, so even a fitting derived type
        // cannot be built in it.
        if (found != &type) {
            warnings_.push_back(found->Name() + " cannot be held in place of " + type.Name() +
                                "; " + type.Name() + " is used");
        }
    }
    // Not owned here: a shared place that refers to it later gets a copy.
    const std::int64_t number =
        meta.id != nullptr
            ? RegisterNumber(*meta.id,
                             Boxed(&type, std::shared_ptr<void>(std::shared_ptr<void>(), object)),
                             true, meta.Content())
            : -1;
    const bool built = ReadKind(meta.Content(), type, object, depth + 1);
    Close(number);
    return built;
}

// Fills an existing object from a node whose metadata is already dealt with. Depth was raised by
// the caller, so parts are read with it unchanged.
bool ObjectReader::ReadKind(const JsonValue& node, const TypeInfo& type, void* object, int depth) {
    switch (type.Kind()) {
    case TypeKind::Bool:
        if (!node.IsBool()) {
            return Fail("a boolean was expected for " + type.Name());
        }
        type.SetBool(object, node.AsBool());
        return true;
    case TypeKind::Integer: {
        if (node.IsInteger()) {
            const std::int64_t value = node.AsInteger();
            // A negative value is refused before the cast, which would turn -1 into the largest
            // unsigned number.
            const bool stored =
                type.IsSigned()
                    ? type.SetSigned(object, value)
                    : value >= 0 && type.SetUnsigned(object, static_cast<std::uint64_t>(value));
            return stored || Fail(std::to_string(value) + " is out of the range of " + type.Name());
        }
        if (node.IsFloat()) {
            // Half to even, as the conversion of a fractional number into an integer.
            const double rounded = std::nearbyint(node.AsFloat());
            bool stored = false;
            if (std::isfinite(rounded)) {
                if (type.IsSigned()) {
                    // Converting a double outside the target range is undefined, so the range is
                    // tested first. The upper bound is excluded because the largest 64-bit integer
                    // has no exact double; the nearest one is already one too large.
                    stored = rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0 &&
                             type.SetSigned(object, static_cast<std::int64_t>(rounded));
                } else {
                    stored = rounded >= 0 && rounded < 18446744073709551616.0 &&
                             type.SetUnsigned(object, static_cast<std::uint64_t>(rounded));
                }
            }
            return stored || Fail(JsonPrinter::FormatDouble(node.AsFloat()) +
                                  " is out of the range of " + type.Name());
        }
        return Fail("a number was expected for " + type.Name());
    }
    case TypeKind::Float:
        if (!node.IsNumber()) {
            return Fail("a number was expected for " + type.Name());
        }
        type.SetFloat(object, node.AsNumber());
        return true;
    case TypeKind::String:
        if (!node.IsString()) {
            return Fail("a string was expected for " + type.Name());
        }
        TypeInfo::SetString(object, node.AsString());
        return true;
    case TypeKind::Enum: {
        std::int64_t value = 0;
        if (node.IsString()) {
            if (!ObjectLayout::ParseEnumText(type, node.AsString(), value)) {
                return Fail("\"" + node.AsString() + "\" is not a member of " + type.Name());
            }
        } else if (node.IsInteger()) {
            value = node.AsInteger();
        } else {
            return Fail("a member name was expected for " + type.Name());
        }
        return type.SetEnumValue(object, value) ||
               Fail(std::to_string(value) + " is out of the range of " + type.Name());
    }
    case TypeKind::Class: {
        // Such a class is read by way of another type: the object is turned into a layout value,
        // the node is read into that, and the result is carried back only on success.
        if (const TypeInfo* layout = type.LayoutType()) {
            const std::shared_ptr<void> value = type.ToLayout(object);
            const std::size_t links = links_.size();
            const bool built = ReadKind(node, *layout, value.get(), depth);
            if (links_.size() != links) {
                // They point into the passing layout value, not into the object.
                links_.resize(links);
                warnings_.push_back("references inside the layout of " + type.Name() +
                                    " are dropped");
            }
            if (built) {
                type.FromLayout(value.get(), object);
            }
            return built;
        }
        if (!node.IsObject()) {
            return Fail("an object was expected for " + type.Name());
        }
        const JsonObject& members = node.AsObject();
        // The walk follows the fields of the type and then those of its bases, not the members of
        // the text. Fields missing from the text keep their values, unknown members are passed
        // over without a warning, and a field that fails does not fail the object.
        for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) {
            void* level = type.Upcast(object, *t);
            for (const FieldInfo& field : t->Fields()) {
                if (const JsonValue* member = members.Find(field.Name())) {
                    ReadSlot(*member, field.Type(), field.Address(level), depth);
                }
            }
        }
        return true;
    }
    case TypeKind::List: {
        if (!node.IsArray()) {
            return Fail("an array was expected for " + type.Name());
        }
        type.Clear(object);
        // Elements stay where they are built: references are resolved into them later.
        type.Reserve(object, node.AsArray().size());
        const TypeInfo& element = type.Element();
        for (const JsonValue& item : node.AsArray()) {
            void* slot = type.Append(object);
            // A failed item is taken out again and the rest moves up: [1, "x", 3] read as integers
            // gives 1 and 3.
            if (!ReadSlot(item, element, slot, depth)) {
                type.RemoveLast(object);
            }
        }
        return true;
    }
    case TypeKind::Dictionary:
        return ReadDictionary(node, type, object, depth);
    // A named type or a layout can itself be of one of these kinds, so the node goes back through
    // ReadSlot and its depth check.
    case TypeKind::Any:
    case TypeKind::Pointer:
    case TypeKind::Reference:
    case TypeKind::Optional:
        return ReadSlot(node, type, object, depth);
    }
    return false;
}

// Accepts an object whose names are the keys, or an array of {"Key": ..., "Value": ...} entries
// for keys of other kinds. Bad entries are left out one by one; a node of another kind fails
// before the old entries are cleared.
bool ObjectReader::ReadDictionary(const JsonValue& node, const TypeInfo& type, void* object,
                                  int depth) {
    const TypeInfo& keyType = type.Key();
    const TypeInfo& valueType = type.Element();
    std::shared_ptr<void> key = keyType.Create();
    if (key == nullptr) {
        return Fail(keyType.Name() + " cannot be created as a key");
    }
    if (node.IsObject()) {
        type.Clear(object);
        for (const auto& [name, value] : node.AsObject()) {
            // The node may carry its own "$type" or "$id" beside the entries. A real key spelled
            // like one of these can come in only through the array form.
            if (ObjectLayout::IsMetadataKey(name)) {
                continue;
            }
            if (!ReadKeyText(name, keyType, key.get())) {
                warnings_.push_back("\"" + name + "\" is not a key of " + type.Name());
                continue;
            }
            void* slot = type.Emplace(object, key.get());
            if (!ReadSlot(value, valueType, slot, depth)) {
                type.Erase(object, key.get());
            }
        }
        return true;
    }
    if (!node.IsArray()) {
        return Fail("an object or an array was expected for " + type.Name());
    }
    type.Clear(object);
    for (const JsonValue& item : node.AsArray()) {
        // Find also gives null for an item that is not an object, so a bare number in the array
        // gets the same warning.
        const JsonValue* keyNode = item.Find("Key");
        if (keyNode == nullptr) {
            warnings_.push_back("dictionary entry without \"Key\"");
            continue;
        }
        // Each entry starts from a new key, since a class key with a missing member would
        // otherwise keep that member from the entry before.
        key = keyType.Create();
        if (!ReadSlot(*keyNode, keyType, key.get(), depth)) {
            continue;
        }
        void* slot = type.Emplace(object, key.get());
        const JsonValue* valueNode = item.Find("Value");
        // An entry without "Value" stays, with the value that Emplace gave it; only a value that
        // fails to read removes its entry.
        if (valueNode != nullptr && !ReadSlot(*valueNode, valueType, slot, depth)) {
            type.Erase(object, key.get());
        }
    }
    return true;
}

} // namespace engine
