#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// The reflection registry: what the serializer and the editor-less data loading know about
// C++ types. Built-in kinds (numbers, bool, std::string, std::vector, std::map,
// std::optional, std::shared_ptr, std::weak_ptr, Boxed) describe themselves; a class or enumeration
// describes itself once, through a hook the registry calls on first use:
//
//     struct Loadout {
//         std::vector<int> Weapons;
//         static void Reflect(engine::TypeBuilder<Loadout>& type) {
//             type.Name("Game.Shop.Loadout").Field("Weapons", &Loadout::Weapons);
//         }
//     };
//     enum class Kind { A, B };
//     void Reflect(engine::TypeBuilder<Kind>& type); // found by argument-dependent lookup
//
// A type becomes known by name when its description is first asked for. Code that reads
// texts naming subtypes registers them up front with Reflection::Register<A, B, ...>().
namespace engine {

class TypeInfo;
class Boxed;
template <class T> class TypeBuilder;

enum class TypeKind : std::uint8_t {
    Bool,
    Integer,
    Float,
    String,
    Enum,
    Class,
    List,       // std::vector<E>
    Dictionary, // std::map<K, V>
    Optional,   // std::optional<E>
    Pointer,    // std::shared_ptr<E>: a shared reference to a class, list or dictionary
    Any,        // Boxed: a value of any reflected type
    Reference,  // std::weak_ptr<E>: a link to an object some other place owns
};

// A value of any reflected type under shared ownership: what an untyped object is to the
// serializer. The address is always that of the complete object of Type().
class Boxed {
public:
    Boxed() = default;
    Boxed(const TypeInfo* type, std::shared_ptr<void> object)
        : type_(object ? type : nullptr), object_(std::move(object)) {}

    // Copies a value into a new box; a shared_ptr is boxed as the object it points to (its
    // dynamic type, no copy), an empty optional or null pointer as null.
    template <class T> [[nodiscard]] static Boxed From(T value);

    [[nodiscard]] bool IsNull() const { return object_ == nullptr; }
    explicit operator bool() const { return object_ != nullptr; }
    [[nodiscard]] const TypeInfo* Type() const { return type_; }
    [[nodiscard]] void* Address() const { return object_.get(); }
    [[nodiscard]] const std::shared_ptr<void>& Shared() const { return object_; }

    // The object as T when it is a T or derives from one; null otherwise.
    template <class T> [[nodiscard]] T* As() const;

private:
    const TypeInfo* type_ = nullptr;
    std::shared_ptr<void> object_;
};

struct EnumMember {
    std::string name;
    std::int64_t value = 0;
};

// A data member of a reflected class.
class FieldInfo {
public:
    FieldInfo(std::string name, const TypeInfo& (*type)(), std::function<void*(void*)> address)
        : name_(std::move(name)), type_(type), address_(std::move(address)) {}

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] const TypeInfo& Type() const { return type_(); }
    // `owner` is the address of an object of the class that declares the field.
    [[nodiscard]] void* Address(void* owner) const { return address_(owner); }
    [[nodiscard]] const void* Address(const void* owner) const {
        return address_(const_cast<void*>(owner));
    }

    // Typed access; throws std::bad_cast when F is not the field's type.
    template <class F> [[nodiscard]] const F& Get(const void* owner) const;
    template <class F> void Set(void* owner, F value) const;

private:
    std::string name_;
    const TypeInfo& (*type_)();
    std::function<void*(void*)> address_;
};

namespace detail {
// Operations on an instance address, filled per C++ type by TypeInfoFor.
struct TypeOps {
    std::shared_ptr<void> (*create)() = nullptr;
    void (*copy)(void* target, const void* source) = nullptr;
    std::shared_ptr<void> (*clone)(const void* source) = nullptr;
    // List and Dictionary
    std::size_t (*count)(const void*) = nullptr;
    void (*clear)(void*) = nullptr;
    // List
    void* (*element)(void*, std::size_t) = nullptr;
    void* (*append)(void*) = nullptr;
    void (*removeLast)(void*) = nullptr;
    void (*reserve)(void*, std::size_t) = nullptr;
    // Dictionary
    void (*forEach)(const void*, void* context,
                    void (*visit)(void* context, const void* key, const void* value)) = nullptr;
    void* (*emplace)(void*, const void* key) = nullptr;
    void (*erase)(void*, const void* key) = nullptr;
    // Optional
    bool (*hasValue)(const void*) = nullptr;
    void* (*value)(void*) = nullptr;
    void* (*emplaceValue)(void*) = nullptr;
    void (*reset)(void*) = nullptr;
    // Pointer and Reference
    Boxed (*load)(const void*) = nullptr;
    bool (*store)(void*, const Boxed&) = nullptr;
};

template <class T> TypeInfo& TypeInfoFor();
template <class T> void Complete(TypeInfo& info);
class CompletionScope;
} // namespace detail

// Everything the registry knows about one C++ type. One instance per type, for the whole
// program; obtained through Reflection::Of<T>() or by name through Reflection::Find.
class TypeInfo {
public:
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // Full run-time name: namespace path joined by ".", nested types by "+"; generic
    // containers in the constructed-generic form ("System.Collections.Generic.List`1[[...]]").
    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] TypeKind Kind() const { return kind_; }
    [[nodiscard]] std::size_t Size() const { return size_; }
    [[nodiscard]] const std::type_info& CppType() const { return *cppType_; }

    // Integer and Float
    [[nodiscard]] bool IsSigned() const { return signed_; }

    // Class
    [[nodiscard]] const TypeInfo* Base() const { return base_; }
    [[nodiscard]] const std::vector<FieldInfo>& Fields() const { return fields_; }
    [[nodiscard]] bool IsSealed() const { return sealed_; }
    // Copied like a struct, never shared: no object number, no "$ref".
    [[nodiscard]] bool IsValueType() const { return valueType_; }
    [[nodiscard]] bool CanCreate() const { return ops_.create != nullptr; }
    [[nodiscard]] bool CanCopy() const { return ops_.copy != nullptr; }
    // Class: the reflected type this one is written and read as, when its text layout is not
    // its own fields (a rectangle kept as position and size but written as its edges); null
    // otherwise. ToLayout makes that value from an instance, FromLayout writes it back.
    [[nodiscard]] const TypeInfo* LayoutType() const {
        return layout_ != nullptr ? &layout_() : nullptr;
    }
    [[nodiscard]] std::shared_ptr<void> ToLayout(const void* object) const {
        return toLayout_(object);
    }
    void FromLayout(const void* layout, void* object) const { fromLayout_(layout, object); }

    // This type can be held where `target` is declared: the same type, a class deriving
    // from it, or any type when `target` is Boxed.
    [[nodiscard]] bool IsAssignableTo(const TypeInfo& target) const;
    // A declaration of this type may hold a value of another type (Boxed, or an unsealed
    // class behind a pointer).
    [[nodiscard]] bool AdmitsSubtypes() const;
    // Instances have an identity the serializer numbers: classes, lists, dictionaries.
    [[nodiscard]] bool IsTracked() const;

    // Enum
    [[nodiscard]] const std::vector<EnumMember>& Members() const { return members_; }
    [[nodiscard]] bool IsFlags() const { return flags_; }
    [[nodiscard]] const EnumMember* FindMember(std::string_view name) const;
    [[nodiscard]] const EnumMember* FindMember(std::int64_t value) const;

    // List, Optional, Pointer, Reference: the element type; Dictionary: the value type.
    [[nodiscard]] const TypeInfo& Element() const { return element_(); }
    // Dictionary: the key type.
    [[nodiscard]] const TypeInfo& Key() const { return key_(); }

    // --- operations on an instance of this type at `object` ---
    [[nodiscard]] std::shared_ptr<void> Create() const;
    void Copy(void* target, const void* source) const;
    [[nodiscard]] std::shared_ptr<void> Clone(const void* source) const;
    // The address of the `target` part of `object`, or null when this type is not `target`
    // and does not derive from it.
    [[nodiscard]] void* Upcast(void* object, const TypeInfo& target) const;

    // Bool, Integer, Float, Enum, String (the caller checks the kind).
    [[nodiscard]] bool BoolValue(const void* object) const;
    void SetBool(void* object, bool value) const;
    [[nodiscard]] std::int64_t SignedValue(const void* object) const;
    [[nodiscard]] std::uint64_t UnsignedValue(const void* object) const;
    // False, and nothing written, when the value does not fit.
    bool SetSigned(void* object, std::int64_t value) const;
    bool SetUnsigned(void* object, std::uint64_t value) const;
    [[nodiscard]] bool Fits(std::int64_t value) const;
    [[nodiscard]] double FloatValue(const void* object) const;
    void SetFloat(void* object, double value) const;
    [[nodiscard]] std::int64_t EnumValue(const void* object) const;
    bool SetEnumValue(void* object, std::int64_t value) const;
    [[nodiscard]] static const std::string& StringValue(const void* object) {
        return *static_cast<const std::string*>(object);
    }
    static void SetString(void* object, std::string value) {
        *static_cast<std::string*>(object) = std::move(value);
    }

    // List and Dictionary
    [[nodiscard]] std::size_t Count(const void* object) const { return ops_.count(object); }
    void Clear(void* object) const { ops_.clear(object); }
    // List
    [[nodiscard]] void* ElementAt(void* list, std::size_t index) const {
        return ops_.element(list, index);
    }
    [[nodiscard]] const void* ElementAt(const void* list, std::size_t index) const {
        return ops_.element(const_cast<void*>(list), index);
    }
    // Appends a default element and returns its address.
    void* Append(void* list) const { return ops_.append(list); }
    void RemoveLast(void* list) const { ops_.removeLast(list); }
    // Room for `count` elements, so appending that many moves none of them.
    void Reserve(void* list, std::size_t count) const { ops_.reserve(list, count); }
    // Dictionary: visits the entries in the container's order.
    template <class Visit> void ForEach(const void* dictionary, Visit&& visit) const;
    // The value slot of `key` (created with a default value when missing).
    void* Emplace(void* dictionary, const void* key) const { return ops_.emplace(dictionary, key); }
    void Erase(void* dictionary, const void* key) const { ops_.erase(dictionary, key); }
    // Optional
    [[nodiscard]] bool HasValue(const void* optional) const { return ops_.hasValue(optional); }
    [[nodiscard]] void* ValueOf(void* optional) const { return ops_.value(optional); }
    [[nodiscard]] const void* ValueOf(const void* optional) const {
        return ops_.value(const_cast<void*>(optional));
    }
    void* EmplaceValue(void* optional) const { return ops_.emplaceValue(optional); }
    void Reset(void* optional) const { ops_.reset(optional); }
    // Pointer and Reference: the object pointed to, boxed as its dynamic type; null for a
    // null pointer or an expired reference.
    [[nodiscard]] Boxed Load(const void* pointer) const;
    // Points at `value` (a pointer shares its ownership, a reference does not); false when its
    // type cannot be held.
    bool Store(void* pointer, const Boxed& value) const;

private:
    TypeInfo() = default;

    template <class T> friend TypeInfo& detail::TypeInfoFor();
    template <class T> friend void detail::Complete(TypeInfo& info);
    template <class T> friend class TypeBuilder;
    friend class detail::CompletionScope;
    friend class Reflection;

    std::string name_;
    TypeKind kind_ = TypeKind::Class;
    std::size_t size_ = 0;
    const std::type_info* cppType_ = nullptr;
    bool signed_ = false;
    bool sealed_ = false;
    bool valueType_ = false;
    bool flags_ = false;
    bool completing_ = false;
    std::atomic<bool> complete_{false};
    const TypeInfo* base_ = nullptr;
    void* (*toBase_)(void*) = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<EnumMember> members_;
    const TypeInfo& (*element_)() = nullptr;
    const TypeInfo& (*key_)() = nullptr;
    const TypeInfo& (*layout_)() = nullptr;
    std::shared_ptr<void> (*toLayout_)(const void*) = nullptr;
    void (*fromLayout_)(const void*, void*) = nullptr;
    detail::TypeOps ops_;
};

class Reflection {
public:
    // The description of T, completed on first use (its hook runs once).
    template <class T> [[nodiscard]] static const TypeInfo& Of();
    // Makes the types known by name now; call before reading texts that name them.
    template <class... T> static void Register() { (static_cast<void>(Of<T>()), ...); }

    // A type known by its full name, or null.
    [[nodiscard]] static const TypeInfo* Find(std::string_view name);
    // The reflected type whose C++ type is `type`, or null (dynamic type look-up).
    [[nodiscard]] static const TypeInfo* FindByCppType(const std::type_info& type);
    // Every type known by name that can be held where `declared` is declared.
    [[nodiscard]] static std::vector<const TypeInfo*> AssignableTo(const TypeInfo& declared);
};

// The member name of an enumeration value, or empty when no member has that value.
template <class E> [[nodiscard]] std::string_view EnumName(E value);
// The value of a member name; nullopt for an unknown name.
template <class E> [[nodiscard]] std::optional<E> EnumParse(std::string_view name);

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class E> struct IsOptional<std::optional<E>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class E> struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {};
template <class T> struct IsWeakPtr : std::false_type {};
template <class E> struct IsWeakPtr<std::weak_ptr<E>> : std::true_type {};

// Integer types of one size and signedness share one description.
template <class T> struct CanonicalOf { using type = T; };
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct CanonicalOf<T> {
    static_assert(!std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> &&
                      !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
                      !std::is_same_v<T, char32_t>,
                  "character types are not reflected: use std::string or a sized integer");
    using type = std::conditional_t<
        std::is_signed_v<T>,
        std::conditional_t<
            sizeof(T) == 1, std::int8_t,
            std::conditional_t<sizeof(T) == 2, std::int16_t,
                               std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>>>,
        std::conditional_t<
            sizeof(T) == 1, std::uint8_t,
            std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>>;
};
template <class T> using Canonical = typename CanonicalOf<std::remove_cv_t<T>>::type;

template <class T>
concept HasMemberReflect = requires(TypeBuilder<T>& type) {
    T::Reflect(type);
};
template <class T>
concept HasFreeReflect = requires(TypeBuilder<T>& type) {
    Reflect(type);
};

// Holds the registry lock while a description is completed; the outermost scope also
// names the containers whose element names were not known yet.
class CompletionScope {
public:
    CompletionScope();
    ~CompletionScope();
    CompletionScope(const CompletionScope&) = delete;
    CompletionScope& operator=(const CompletionScope&) = delete;
    // Registers the description by name and marks it complete.
    static void Finish(TypeInfo& info);
};

void ReportUnregisteredSubtype(const std::type_info& declared, const std::type_info& actual);

template <class T> std::shared_ptr<void> CreateOf() {
    return std::static_pointer_cast<void>(std::make_shared<T>());
}

template <class T> void FillCommonOps(TypeOps& ops) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        ops.create = &CreateOf<T>;
    }
    if constexpr (std::is_copy_assignable_v<T> && !std::is_abstract_v<T>) {
        ops.copy = [](void* target, const void* source) {
            *static_cast<T*>(target) = *static_cast<const T*>(source);
        };
    }
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
        ops.clone = [](const void* source) -> std::shared_ptr<void> {
            return std::make_shared<T>(*static_cast<const T*>(source));
        };
    }
}

// A shared object boxed as its dynamic type (null stays null).
template <class E> Boxed BoxShared(const std::shared_ptr<E>& pointer) {
    if (!pointer) {
        return {};
    }
    if constexpr (std::is_polymorphic_v<E>) {
        const std::type_info& actual = typeid(*pointer);
        if (actual != typeid(E)) {
            if (const TypeInfo* dynamic = Reflection::FindByCppType(actual)) {
                void* complete = dynamic_cast<void*>(pointer.get());
                return Boxed(dynamic, std::shared_ptr<void>(pointer, complete));
            }
            ReportUnregisteredSubtype(typeid(E), actual);
        }
    }
    return Boxed(&Reflection::Of<E>(),
                 std::shared_ptr<void>(pointer, static_cast<void*>(pointer.get())));
}

// The E part of a boxed object, sharing its ownership; false when it holds no E.
template <class E> bool UnboxShared(const Boxed& value, std::shared_ptr<E>& out) {
    if (value.IsNull()) {
        out.reset();
        return true;
    }
    void* part = value.Type()->Upcast(value.Address(), Reflection::Of<E>());
    if (part == nullptr) {
        return false;
    }
    out = std::shared_ptr<E>(value.Shared(), static_cast<E*>(part));
    return true;
}

template <class T> TypeInfo& TypeInfoFor() {
    static TypeInfo* const info = [] {
        // Never destroyed: descriptions outlive every static that refers to them.
        auto* created = new TypeInfo();
        TypeInfo& t = *created;
        t.size_ = sizeof(T);
        t.cppType_ = &typeid(T);
        FillCommonOps<T>(t.ops_);
        if constexpr (std::is_same_v<T, bool>) {
            t.kind_ = TypeKind::Bool;
            t.name_ = "System.Boolean";
        } else if constexpr (std::is_integral_v<T>) {
            t.kind_ = TypeKind::Integer;
            t.signed_ = std::is_signed_v<T>;
            constexpr const char* names[2][4] = {
                {"System.Byte", "System.UInt16", "System.UInt32", "System.UInt64"},
                {"System.SByte", "System.Int16", "System.Int32", "System.Int64"}};
            constexpr int index = sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 3;
            t.name_ = names[std::is_signed_v<T> ? 1 : 0][index];
        } else if constexpr (std::is_floating_point_v<T>) {
            static_assert(sizeof(T) == 4 || sizeof(T) == 8, "long double is not reflected");
            t.kind_ = TypeKind::Float;
            t.signed_ = true;
            t.name_ = sizeof(T) == 4 ? "System.Single" : "System.Double";
        } else if constexpr (std::is_same_v<T, std::string>) {
            t.kind_ = TypeKind::String;
            t.name_ = "System.String";
            t.sealed_ = true;
        } else if constexpr (std::is_same_v<T, Boxed>) {
            t.kind_ = TypeKind::Any;
            t.name_ = "System.Object";
        } else if constexpr (std::is_enum_v<T>) {
            t.kind_ = TypeKind::Enum;
            t.signed_ = std::is_signed_v<std::underlying_type_t<T>>;
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            static_assert(!std::is_same_v<E, bool>,
                          "std::vector<bool> has no addressable elements: use std::uint8_t");
            t.kind_ = TypeKind::List;
            t.element_ = &Reflection::Of<E>;
            t.ops_.count = [](const void* o) { return static_cast<const T*>(o)->size(); };
            t.ops_.clear = [](void* o) { static_cast<T*>(o)->clear(); };
            t.ops_.element = [](void* o, std::size_t i) -> void* {
                return &(*static_cast<T*>(o))[i];
            };
            t.ops_.append = [](void* o) -> void* { return &static_cast<T*>(o)->emplace_back(); };
            t.ops_.removeLast = [](void* o) { static_cast<T*>(o)->pop_back(); };
            t.ops_.reserve = [](void* o, std::size_t n) { static_cast<T*>(o)->reserve(n); };
        } else if constexpr (IsMap<T>::value) {
            using K = typename T::key_type;
            using V = typename T::mapped_type;
            t.kind_ = TypeKind::Dictionary;
            t.key_ = &Reflection::Of<K>;
            t.element_ = &Reflection::Of<V>;
            t.ops_.count = [](const void* o) { return static_cast<const T*>(o)->size(); };
            t.ops_.clear = [](void* o) { static_cast<T*>(o)->clear(); };
            t.ops_.forEach = [](const void* o, void* context,
                                void (*visit)(void*, const void*, const void*)) {
                for (const auto& [key, value] : *static_cast<const T*>(o)) {
                    visit(context, &key, &value);
                }
            };
            t.ops_.emplace = [](void* o, const void* key) -> void* {
                return &(*static_cast<T*>(o))[*static_cast<const K*>(key)];
            };
            t.ops_.erase = [](void* o, const void* key) {
                static_cast<T*>(o)->erase(*static_cast<const K*>(key));
            };
        } else if constexpr (IsOptional<T>::value) {
            using E = typename T::value_type;
            t.kind_ = TypeKind::Optional;
            t.element_ = &Reflection::Of<E>;
            t.ops_.hasValue = [](const void* o) { return static_cast<const T*>(o)->has_value(); };
            t.ops_.value = [](void* o) -> void* { return &**static_cast<T*>(o); };
            t.ops_.emplaceValue = [](void* o) -> void* { return &static_cast<T*>(o)->emplace(); };
            t.ops_.reset = [](void* o) { static_cast<T*>(o)->reset(); };
        } else if constexpr (IsSharedPtr<T>::value) {
            using E = typename T::element_type;
            static_assert(!std::is_const_v<E>, "reflected pointers point to mutable objects");
            t.kind_ = TypeKind::Pointer;
            t.element_ = &Reflection::Of<E>;
            t.ops_.load = [](const void* o) -> Boxed {
                return BoxShared<E>(*static_cast<const T*>(o));
            };
            t.ops_.store = [](void* o, const Boxed& value) -> bool {
                std::shared_ptr<E> shared;
                if (!UnboxShared<E>(value, shared)) {
                    return false;
                }
                *static_cast<T*>(o) = std::move(shared);
                return true;
            };
        } else if constexpr (IsWeakPtr<T>::value) {
            using E = typename T::element_type;
            static_assert(!std::is_const_v<E>, "reflected references point to mutable objects");
            t.kind_ = TypeKind::Reference;
            t.element_ = &Reflection::Of<E>;
            t.ops_.load = [](const void* o) -> Boxed {
                return BoxShared<E>(static_cast<const T*>(o)->lock());
            };
            t.ops_.store = [](void* o, const Boxed& value) -> bool {
                std::shared_ptr<E> shared;
                if (!UnboxShared<E>(value, shared)) {
                    return false;
                }
                *static_cast<T*>(o) = shared;
                return true;
            };
        } else {
            static_assert(std::is_class_v<T>, "type cannot be reflected");
            t.kind_ = TypeKind::Class;
        }
        return created;
    }();
    return *info;
}

template <class T> void Complete(TypeInfo& info) {
    CompletionScope scope;
    if (info.complete_.load(std::memory_order_acquire) || info.completing_) {
        return;
    }
    info.completing_ = true;
    if constexpr (std::is_enum_v<T> ||
                  (std::is_class_v<T> && !std::is_same_v<T, std::string> &&
                   !std::is_same_v<T, Boxed> && !IsVector<T>::value && !IsMap<T>::value &&
                   !IsOptional<T>::value && !IsSharedPtr<T>::value && !IsWeakPtr<T>::value)) {
        static_assert(HasMemberReflect<T> || HasFreeReflect<T>,
                      "reflected classes declare static void Reflect(engine::TypeBuilder<T>&); "
                      "enumerations a free Reflect(engine::TypeBuilder<E>&)");
        TypeBuilder<T> builder(info);
        if constexpr (HasMemberReflect<T>) {
            T::Reflect(builder);
        } else {
            Reflect(builder);
        }
    }
    CompletionScope::Finish(info);
}

} // namespace detail

template <class T> const TypeInfo& Reflection::Of() {
    using U = detail::Canonical<std::remove_cv_t<T>>;
    if constexpr (!std::is_same_v<U, T>) {
        return Of<U>();
    } else {
        TypeInfo& info = detail::TypeInfoFor<T>();
        if (!info.complete_.load(std::memory_order_acquire)) {
            detail::Complete<T>(info);
        }
        return info;
    }
}

// Describes one class or enumeration; handed to its Reflect hook.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Full name: namespace path with ".", nested types joined to their outer type with "+".
    TypeBuilder& Name(std::string fullName) {
        info_.name_ = std::move(fullName);
        return *this;
    }

    // The direct base class; its fields follow this type's fields.
    template <class B> TypeBuilder& Base() {
        static_assert(std::is_class_v<T> && std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        info_.base_ = &Reflection::Of<B>();
        info_.toBase_ = [](void* object) -> void* {
            return static_cast<B*>(static_cast<T*>(object));
        };
        return *this;
    }

    template <class F, class C> TypeBuilder& Field(std::string name, F C::*member) {
        static_assert(std::is_class_v<T> && std::is_base_of_v<C, T>);
        static_assert(!std::is_const_v<F>, "const members cannot be read back");
        info_.fields_.emplace_back(
            std::move(name), &Reflection::Of<F>,
            [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); });
        return *this;
    }

    // Written and read as the reflected class L instead of its own fields: To fills an L from
    // a value, From writes an L back into one (members L does not carry keep their value).
    template <class L, void (*To)(const T&, L&), void (*From)(const L&, T&)> TypeBuilder& Layout() {
        static_assert(std::is_class_v<T> && std::is_default_constructible_v<L>);
        info_.layout_ = &Reflection::Of<L>;
        info_.toLayout_ = [](const void* object) -> std::shared_ptr<void> {
            auto layout = std::make_shared<L>();
            To(*static_cast<const T*>(object), *layout);
            return layout;
        };
        info_.fromLayout_ = [](const void* layout, void* object) {
            From(*static_cast<const L*>(layout), *static_cast<T*>(object));
        };
        return *this;
    }

    // No subtype can be stored where this class is declared, so no "$type" is written.
    TypeBuilder& Sealed() {
        info_.sealed_ = true;
        return *this;
    }
    // Struct semantics: copied, never shared.
    TypeBuilder& ValueType() {
        info_.valueType_ = true;
        info_.sealed_ = true;
        return *this;
    }

    TypeBuilder& Value(std::string name, T value) {
        static_assert(std::is_enum_v<T>);
        info_.members_.push_back(
            {std::move(name),
             static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value))});
        return *this;
    }
    // A bit-flag set: printed as the names of the members sharing a bit, joined by ",".
    TypeBuilder& Flags() {
        static_assert(std::is_enum_v<T>);
        info_.flags_ = true;
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T> Boxed Boxed::From(T value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Boxed>) {
        return value;
    } else if constexpr (detail::IsSharedPtr<U>::value) {
        return Reflection::Of<U>().Load(&value);
    } else if constexpr (detail::IsOptional<U>::value) {
        return value ? From(std::move(*value)) : Boxed{};
    } else {
        using C = detail::Canonical<U>;
        return Boxed(&Reflection::Of<C>(), std::make_shared<C>(std::move(value)));
    }
}

template <class T> T* Boxed::As() const {
    static_assert(std::is_same_v<detail::Canonical<T>, T>,
                  "ask for the sized integer type (std::int64_t, not long long)");
    if (object_ == nullptr) {
        return nullptr;
    }
    return static_cast<T*>(type_->Upcast(object_.get(), Reflection::Of<T>()));
}

template <class F> const F& FieldInfo::Get(const void* owner) const {
    if (&Type() != &Reflection::Of<F>()) {
        throw std::bad_cast();
    }
    return *static_cast<const F*>(Address(owner));
}

template <class F> void FieldInfo::Set(void* owner, F value) const {
    if (&Type() != &Reflection::Of<F>()) {
        throw std::bad_cast();
    }
    *static_cast<F*>(Address(owner)) = std::move(value);
}

template <class Visit> void TypeInfo::ForEach(const void* dictionary, Visit&& visit) const {
    using V = std::remove_reference_t<Visit>;
    ops_.forEach(dictionary, const_cast<void*>(static_cast<const void*>(&visit)),
                 [](void* context, const void* key, const void* value) {
                     (*static_cast<V*>(context))(key, value);
                 });
}

template <class E> std::string_view EnumName(E value) {
    const EnumMember* member = Reflection::Of<E>().FindMember(
        static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)));
    return member == nullptr ? std::string_view{} : std::string_view(member->name);
}

template <class E> std::optional<E> EnumParse(std::string_view name) {
    const EnumMember* member = Reflection::Of<E>().FindMember(name);
    if (member == nullptr) {
        return std::nullopt;
    }
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(member->value));
}

} // namespace engine
