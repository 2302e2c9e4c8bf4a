/*
 * Keeps the program-wide registry of type descriptions and carries out their operations on raw
 * instance addresses. Completing a description opens a CompletionScope, which holds the registry
 * lock; Finish then files the description by name, and classes and enumerations also by C++ type.
 * A container whose element has no name yet waits in a list until the outermost scope closes.
 * Look-ups take the same lock, while the value accessors work from the kind, size and signedness
 * stored in the description and leave checking the kind to the caller.
 */
#include "engine/core/Reflection.h"

#include "engine/core/Log.h"

#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

struct Registry {
    // Recursive because completing one type can complete its base or element type on the same
    // thread, which locks again.
    std::recursive_mutex mutex;
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byCppType;
    // Containers completed while one of their element types was still being described.
    std::vector<TypeInfo*> unnamed;
    // Number of open CompletionScopes on the thread that holds the mutex.
    int depth = 0;
};

Registry& TheRegistry() {
    // Never deleted, so destructors of other statics can still look types up.
    static Registry* const registry = new Registry();
    return *registry;
}

std::string ModuleOf(const std::string& name) {
    if (name.starts_with("System.")) {
        return "mscorlib";
    }
    if (name.starts_with("UnityEngine.")) {
        return "UnityEngine";
    }
    return "Assembly-CSharp";
}

bool IsLink(TypeKind kind) {
    return kind == TypeKind::Pointer || kind == TypeKind::Reference;
}

// The name a type argument contributes: a pointer or a reference stands for the object it
// points to.
const std::string& ArgumentName(const TypeInfo& type) {
    return IsLink(type.Kind()) ? type.Element().Name() : type.Name();
}

// The module is chosen from the name's prefix, so a container used as an argument, whose name
// starts with "System.", gets mscorlib as well.
std::string Argument(const TypeInfo& type) {
    const std::string& name = ArgumentName(type);
    return "[" + name + ", " + ModuleOf(name) + "]";
}

std::int64_t MinOf(std::size_t size, bool isSigned) {
    if (!isSigned) {
        return 0;
    }
    switch (size) {
    case 1:
        return std::numeric_limits<std::int8_t>::min();
    case 2:
        return std::numeric_limits<std::int16_t>::min();
    case 4:
        return std::numeric_limits<std::int32_t>::min();
    default:
        return std::numeric_limits<std::int64_t>::min();
    }
}

std::uint64_t MaxOf(std::size_t size, bool isSigned) {
    switch (size) {
    case 1:
        return isSigned ? 0x7Fu : 0xFFu;
    case 2:
        return isSigned ? 0x7FFFu : 0xFFFFu;
    case 4:
        return isSigned ? 0x7FFFFFFFu : 0xFFFFFFFFu;
    default:
        return isSigned ? 0x7FFFFFFFFFFFFFFFull : 0xFFFFFFFFFFFFFFFFull;
    }
}

// Goes through an unsigned value of the exact width, then sign-extends if asked: the byte 0xFF
// reads as -1 when signed and as 255 when unsigned. An unsigned 8-byte value above the signed
// maximum comes back negative with its bits intact, and UnsignedValue casts it back.
std::int64_t ReadInteger(const void* object, std::size_t size, bool isSigned) {
    switch (size) {
    case 1: {
        std::uint8_t v;
        std::memcpy(&v, object, 1);
        return isSigned ? static_cast<std::int8_t>(v) : v;
    }
    case 2: {
        std::uint16_t v;
        std::memcpy(&v, object, 2);
        return isSigned ? static_cast<std::int16_t>(v) : v;
    }
    case 4: {
        std::uint32_t v;
        std::memcpy(&v, object, 4);
        return isSigned ? static_cast<std::int32_t>(v) : static_cast<std::int64_t>(v);
    }
    default: {
        std::int64_t v;
        std::memcpy(&v, object, 8);
        return v;
    }
    }
}

// Keeps only the low `size` bytes; SetSigned and SetUnsigned check the range first.
void WriteInteger(void* object, std::size_t size, std::uint64_t bits) {
    switch (size) {
    case 1: {
        const auto v = static_cast<std::uint8_t>(bits);
        std::memcpy(object, &v, 1);
        break;
    }
    case 2: {
        const auto v = static_cast<std::uint16_t>(bits);
        std::memcpy(object, &v, 2);
        break;
    }
    case 4: {
        const auto v = static_cast<std::uint32_t>(bits);
        std::memcpy(object, &v, 4);
        break;
    }
    default:
        std::memcpy(object, &bits, 8);
        break;
    }
}

bool FitsInteger(std::int64_t value, std::size_t size, bool isSigned) {
    if (value < MinOf(size, isSigned)) {
        return false;
    }
    // A negative value has already passed the minimum, and casting it to unsigned would make it
    // look too large. For a signed byte, -5 fits, while 200 is above 127 and does not.
    return value < 0 || static_cast<std::uint64_t>(value) <= MaxOf(size, isSigned);
}

// Gives a container its constructed-generic name once its arguments have names.
bool TryName(TypeInfo& info, std::string& name) {
    switch (info.Kind()) {
    case TypeKind::List:
        if (ArgumentName(info.Element()).empty()) {
            return false;
        }
        // Argument adds its own brackets, hence the double ones: a std::vector<int> becomes
        // "System.Collections.Generic.List`1[[System.Int32, mscorlib]]".
        name = "System.Collections.Generic.List`1[" + Argument(info.Element()) + "]";
        return true;
    case TypeKind::Dictionary:
        if (ArgumentName(info.Key()).empty() || ArgumentName(info.Element()).empty()) {
            return false;
        }
        name = "System.Collections.Generic.Dictionary`2[" + Argument(info.Key()) + "," +
               Argument(info.Element()) + "]";
        return true;
    case TypeKind::Optional:
        if (ArgumentName(info.Element()).empty()) {
            return false;
        }
        name = "System.Nullable`1[" + Argument(info.Element()) + "]";
        return true;
    case TypeKind::Pointer:
    case TypeKind::Reference:
        if (info.Element().Name().empty()) {
            return false;
        }
        name = info.Element().Name();
        return true;
    default:
        name = info.Name();
        return true;
    }
}

void RegisterName(Registry& registry, const TypeInfo& info) {
    auto [it, inserted] = registry.byName.emplace(info.Name(), &info);
    // Filing the same description twice is harmless; a second type under a taken name throws,
    // since a text could not tell the two apart.
    if (!inserted && it->second != &info) {
        throw std::logic_error("Reflection: two types are named " + info.Name());
    }
}

// Pointers, references and optionals are not types of their own in a text: only the objects
// are named. A container of references reads as the container of the objects, which is the
// one found by that name.
bool NamedInTexts(const TypeInfo& info) {
    const TypeKind kind = info.Kind();
    if (kind == TypeKind::List || kind == TypeKind::Dictionary) {
        // A vector of weak_ptr has the same name as the vector of shared_ptr to that class, so
        // registering both would throw in RegisterName.
        return info.Element().Kind() != TypeKind::Reference;
    }
    return !IsLink(kind) && kind != TypeKind::Optional;
}

} // namespace

namespace detail {

CompletionScope::CompletionScope() {
    Registry& registry = TheRegistry();
    // Stays locked until the destructor, so other threads cannot complete or look up types in
    // between.
    registry.mutex.lock();
    ++registry.depth;
}

CompletionScope::~CompletionScope() {
    Registry& registry = TheRegistry();
    // Inner scopes skip this, because an enclosing hook may not have set its name yet.
    if (registry.depth == 1) {
        bool named = true;
        // Naming one container can make another nameable. If a vector of vectors comes before its
        // inner vector in the list, the first pass names the inner one and the second pass the
        // outer one. A pass that names nothing ends the loop, and what is left waits for a later
        // outermost scope.
        while (named && !registry.unnamed.empty()) {
            named = false;
            for (auto it = registry.unnamed.begin(); it != registry.unnamed.end();) {
                std::string name;
                if (TryName(**it, name)) {
                    (*it)->name_ = std::move(name);
                    if (NamedInTexts(**it)) {
                        RegisterName(registry, **it);
                    }
                    it = registry.unnamed.erase(it);
                    named = true;
                } else {
                    ++it;
                }
            }
        }
    }
    // The depth is guarded by the mutex, so it must drop before the unlock.
    --registry.depth;
    registry.mutex.unlock();
}

void CompletionScope::Finish(TypeInfo& info) {
    Registry& registry = TheRegistry();
    switch (info.kind_) {
    case TypeKind::Class:
    case TypeKind::Enum:
        // Only the Reflect hook can name a class or enumeration, so an empty name here means that
        // it never called Name.
        if (info.name_.empty()) {
            throw std::logic_error(std::string("Reflection: Reflect of ") + info.cppType_->name() +
                                   " gives no Name");
        }
        RegisterName(registry, info);
        // Lets BoxShared find the description of an object's dynamic type.
        registry.byCppType.emplace(std::type_index(*info.cppType_), &info);
        break;
    case TypeKind::List:
    case TypeKind::Dictionary:
    case TypeKind::Optional:
    case TypeKind::Pointer:
    case TypeKind::Reference: {
        std::string name;
        if (TryName(info, name)) {
            info.name_ = std::move(name);
            if (NamedInTexts(info)) {
                RegisterName(registry, info);
            }
        } else {
            registry.unnamed.push_back(&info);
        }
        break;
    }
    default:
        RegisterName(registry, info);
        break;
    }
    // Pairs with the acquire load in Reflection::Of: a thread that sees true also sees the fields
    // written before it, without taking the lock. It must therefore stay the last step.
    info.complete_.store(true, std::memory_order_release);
}

// BoxShared calls this when typeid finds a derived class with no description. It only logs; the
// object is then boxed as the declared type, so the members added by the subtype are not seen.
void ReportUnregisteredSubtype(const std::type_info& declared, const std::type_info& actual) {
    Log::Error(std::string("Reflection: subtype ") + actual.name() + " of " + declared.name() +
               " is not registered; it is treated as its base");
}

} // namespace detail

// Comparing addresses is enough, as each C++ type has a single description. The walk goes from
// derived to base, so a base is not assignable to its subclass.
bool TypeInfo::IsAssignableTo(const TypeInfo& target) const {
    if (&target == this || target.kind_ == TypeKind::Any) {
        return true;
    }
    for (const TypeInfo* t = base_; t != nullptr; t = t->base_) {
        if (t == &target) {
            return true;
        }
    }
    return false;
}

// A Pointer answers false for itself; the class it points to, its Element, is the one to ask.
bool TypeInfo::AdmitsSubtypes() const {
    if (kind_ == TypeKind::Any) {
        return true;
    }
    return kind_ == TypeKind::Class && !sealed_;
}

bool TypeInfo::IsTracked() const {
    return (kind_ == TypeKind::Class && !valueType_) || kind_ == TypeKind::List ||
           kind_ == TypeKind::Dictionary;
}

const EnumMember* TypeInfo::FindMember(std::string_view name) const {
    for (const EnumMember& member : members_) {
        if (member.name == name) {
            return &member;
        }
    }
    return nullptr;
}

const EnumMember* TypeInfo::FindMember(std::int64_t value) const {
    // Members are searched in the order of the Value calls, so when two share a value the first
    // one declared gives the name.
    for (const EnumMember& member : members_) {
        if (member.value == value) {
            return &member;
        }
    }
    return nullptr;
}

std::shared_ptr<void> TypeInfo::Create() const {
    // Null when the type is abstract or has no default constructor. Clone likewise returns null
    // without a copy constructor, whereas Copy throws.
    return ops_.create != nullptr ? ops_.create() : nullptr;
}

void TypeInfo::Copy(void* target, const void* source) const {
    if (ops_.copy == nullptr) {
        throw std::logic_error("Reflection: " + name_ + " cannot be copied");
    }
    ops_.copy(target, source);
}

std::shared_ptr<void> TypeInfo::Clone(const void* source) const {
    return ops_.clone != nullptr ? ops_.clone(source) : nullptr;
}

void* TypeInfo::Upcast(void* object, const TypeInfo& target) const {
    if (&target == this || target.kind_ == TypeKind::Any) {
        return object;
    }
    const TypeInfo* t = this;
    while (t->base_ != nullptr) {
        // A base part may lie at another address than the whole object, as with multiple
        // inheritance, so each step must convert the result of the one before.
        object = t->toBase_(object);
        t = t->base_;
        if (t == &target) {
            return object;
        }
    }
    return nullptr;
}

bool TypeInfo::BoolValue(const void* object) const {
    return *static_cast<const bool*>(object);
}

void TypeInfo::SetBool(void* object, bool value) const {
    *static_cast<bool*>(object) = value;
}

std::int64_t TypeInfo::SignedValue(const void* object) const {
    return ReadInteger(object, size_, signed_);
}

std::uint64_t TypeInfo::UnsignedValue(const void* object) const {
    return static_cast<std::uint64_t>(ReadInteger(object, size_, signed_));
}

bool TypeInfo::Fits(std::int64_t value) const {
    return FitsInteger(value, size_, signed_);
}

bool TypeInfo::SetSigned(void* object, std::int64_t value) const {
    if (!Fits(value)) {
        return false;
    }
    // The cast keeps the two's complement bits, so -2 in a 2-byte integer is stored as 0xFFFE.
    WriteInteger(object, size_, static_cast<std::uint64_t>(value));
    return true;
}

bool TypeInfo::SetUnsigned(void* object, std::uint64_t value) const {
    // The maximum depends on signedness: 200 fits an unsigned byte but not a signed one, whose
    // limit is 127.
    if (value > MaxOf(size_, signed_)) {
        return false;
    }
    WriteInteger(object, size_, value);
    return true;
}

double TypeInfo::FloatValue(const void* object) const {
    // TypeInfoFor accepts floating-point types of 4 or 8 bytes only, so any other size here means
    // double.
    if (size_ == 4) {
        return *static_cast<const float*>(object);
    }
    return *static_cast<const double*>(object);
}

void TypeInfo::SetFloat(void* object, double value) const {
    if (size_ == 4) {
        *static_cast<float*>(object) = static_cast<float>(value);
    } else {
        *static_cast<double*>(object) = value;
    }
}

std::int64_t TypeInfo::EnumValue(const void* object) const {
    return ReadInteger(object, size_, signed_);
}

bool TypeInfo::SetEnumValue(void* object, std::int64_t value) const {
    return SetSigned(object, value);
}

Boxed TypeInfo::Load(const void* pointer) const {
    // Only Pointer and Reference descriptions have load and store set; for other kinds the
    // function pointer is null, so check the kind first.
    return ops_.load(pointer);
}

bool TypeInfo::Store(void* pointer, const Boxed& value) const {
    return ops_.store(pointer, value);
}

namespace {

// The built-in kinds are known by name from the start: a text may name them before any code
// has used them (a stored "System.String" read as an int, for one).
void EnsureBuiltInNames() {
    // A static initializer runs once even with several threads; later calls pass straight through.
    static const bool done = [] {
        Reflection::Register<bool, std::uint8_t, std::uint16_t, std::uint32_t, std::uint64_t,
                             std::int8_t, std::int16_t, std::int32_t, std::int64_t, float, double,
                             std::string, Boxed>();
        return true;
    }();
    (void)done;
}

} // namespace

const TypeInfo* Reflection::Find(std::string_view name) {
    // Done before locking: a thread that held the mutex here could wait for another one running
    // the initializer, which itself needs the mutex.
    EnsureBuiltInNames();
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.byName.find(std::string(name));
    return it == registry.byName.end() ? nullptr : it->second;
}

const TypeInfo* Reflection::FindByCppType(const std::type_info& type) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Holds classes and enumerations only, so a built-in such as std::string gives null here.
    auto it = registry.byCppType.find(std::type_index(type));
    return it == registry.byCppType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Reflection::AssignableTo(const TypeInfo& declared) {
    EnsureBuiltInNames();
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<const TypeInfo*> result;
    // The map is unordered, so callers must not rely on the order of the result. It includes
    // `declared` itself if that is known by name; for Boxed it is every named type.
    for (const auto& [name, type] : registry.byName) {
        if (type->IsAssignableTo(declared)) {
            result.push_back(type);
        }
    }
    return result;
}

} // namespace engine
