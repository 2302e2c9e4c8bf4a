#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class JsonValue;

enum class JsonKind : std::uint8_t { Null, Bool, Integer, Float, String, Array, Object };

using JsonArray = std::vector<JsonValue>;
using JsonMember = std::pair<std::string, JsonValue>;

// An object node: keys in insertion order, compared case-sensitively. Few keys per object
// is the usual case, so look-up is a plain scan.
class JsonObject {
public:
    using const_iterator = std::vector<JsonMember>::const_iterator;

    JsonObject() = default;

    [[nodiscard]] std::size_t Size() const;
    [[nodiscard]] bool Empty() const;
    [[nodiscard]] const JsonValue* Find(std::string_view key) const;
    [[nodiscard]] JsonValue* Find(std::string_view key);
    [[nodiscard]] bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Replaces the value of an existing key in place, else appends.
    JsonValue& Set(std::string_view key, JsonValue value);
    // Appends without looking for the key; the caller knows it is new.
    JsonValue& Add(std::string key, JsonValue value);
    void Reserve(std::size_t count);
    [[nodiscard]] std::size_t Capacity() const;

    [[nodiscard]] const std::vector<JsonMember>& Members() const { return members_; }
    [[nodiscard]] std::vector<JsonMember>& Members() { return members_; }
    [[nodiscard]] const_iterator begin() const;
    [[nodiscard]] const_iterator end() const;

    friend bool operator==(const JsonObject& a, const JsonObject& b);

private:
    std::vector<JsonMember> members_;
};

// A node of the value tree: null, boolean, 64-bit integer, 64-bit float, string (UTF-8),
// array or object. A tag and a union rather than a std::variant: the parser moves every node
// twice and frees the whole tree, and a switch on the tag keeps those moves and releases a
// few instructions each (a scalar or an empty container has nothing to release).
class JsonValue {
public:
    JsonValue() noexcept {}
    JsonValue(std::nullptr_t) noexcept {}
    JsonValue(bool value) noexcept : kind_(JsonKind::Bool) { bool_ = value; }
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) JsonValue(T value)
    noexcept : kind_(JsonKind::Integer) { integer_ = static_cast<std::int64_t>(value); }
    JsonValue(double value) noexcept : kind_(JsonKind::Float) { float_ = value; }
    JsonValue(std::string value) noexcept : kind_(JsonKind::String) {
        new (&string_) std::string(std::move(value));
    }
    JsonValue(std::string_view value) : kind_(JsonKind::String) {
        new (&string_) std::string(value);
    }
    JsonValue(const char* value) : JsonValue(std::string_view(value)) {}
    JsonValue(JsonArray value) noexcept : kind_(JsonKind::Array) {
        new (&array_) JsonArray(std::move(value));
    }
    JsonValue(JsonObject value) noexcept : kind_(JsonKind::Object) {
        new (&object_) JsonObject(std::move(value));
    }

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept { TakeFrom(other); }
    JsonValue& operator=(const JsonValue& other) {
        // Copied first: `other` may live inside this node.
        return *this = JsonValue(other);
    }
    JsonValue& operator=(JsonValue&& other) noexcept {
        // Taken first: `other` may be a member or item of this node.
        JsonValue taken(std::move(other));
        Release();
        TakeFrom(taken);
        return *this;
    }
    ~JsonValue() { Release(); }

    [[nodiscard]] JsonKind Kind() const { return kind_; }
    [[nodiscard]] bool IsNull() const { return Kind() == JsonKind::Null; }
    [[nodiscard]] bool IsBool() const { return Kind() == JsonKind::Bool; }
    [[nodiscard]] bool IsInteger() const { return Kind() == JsonKind::Integer; }
    [[nodiscard]] bool IsFloat() const { return Kind() == JsonKind::Float; }
    [[nodiscard]] bool IsNumber() const { return IsInteger() || IsFloat(); }
    [[nodiscard]] bool IsString() const { return Kind() == JsonKind::String; }
    [[nodiscard]] bool IsArray() const { return Kind() == JsonKind::Array; }
    [[nodiscard]] bool IsObject() const { return Kind() == JsonKind::Object; }

    // Typed access; throws std::bad_variant_access on the wrong kind.
    [[nodiscard]] bool AsBool() const { return Expect(JsonKind::Bool).bool_; }
    [[nodiscard]] std::int64_t AsInteger() const { return Expect(JsonKind::Integer).integer_; }
    [[nodiscard]] double AsFloat() const { return Expect(JsonKind::Float).float_; }
    // Integer or float as a double.
    [[nodiscard]] double AsNumber() const {
        return IsInteger() ? static_cast<double>(AsInteger()) : AsFloat();
    }
    [[nodiscard]] const std::string& AsString() const { return Expect(JsonKind::String).string_; }
    [[nodiscard]] std::string& AsString() { return Expect(JsonKind::String).string_; }
    [[nodiscard]] const JsonArray& AsArray() const { return Expect(JsonKind::Array).array_; }
    [[nodiscard]] JsonArray& AsArray() { return Expect(JsonKind::Array).array_; }
    [[nodiscard]] const JsonObject& AsObject() const { return Expect(JsonKind::Object).object_; }
    [[nodiscard]] JsonObject& AsObject() { return Expect(JsonKind::Object).object_; }

    // The member of an object node, or null (also for nodes that are not objects).
    [[nodiscard]] const JsonValue* Find(std::string_view key) const {
        return IsObject() ? AsObject().Find(key) : nullptr;
    }

    // Structural equality; floats compare as numbers (NaN is unequal to itself).
    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    [[noreturn]] static void ThrowWrongKind() { throw std::bad_variant_access(); }
    const JsonValue& Expect(JsonKind kind) const {
        if (kind_ != kind) [[unlikely]] {
            ThrowWrongKind();
        }
        return *this;
    }
    JsonValue& Expect(JsonKind kind) {
        if (kind_ != kind) [[unlikely]] {
            ThrowWrongKind();
        }
        return *this;
    }
    // Moves `other`'s payload into this node, whose payload is not alive; `other` keeps its
    // kind, emptied, as a moved-from std::variant would.
    void TakeFrom(JsonValue& other) noexcept;
    // Copies a null, bool, integer or float payload of the same kind.
    void CopyScalar(const JsonValue& other) noexcept {
        if (kind_ == JsonKind::Bool) {
            bool_ = other.bool_;
        } else if (kind_ == JsonKind::Integer) {
            integer_ = other.integer_;
        } else if (kind_ == JsonKind::Float) {
            float_ = other.float_;
        }
    }
    // Ends the payload's life; the node is then to be refilled or destroyed.
    void Release() noexcept;

    JsonKind kind_ = JsonKind::Null;
    union {
        bool bool_;
        std::int64_t integer_;
        double float_;
        std::string string_;
        JsonArray array_;
        JsonObject object_;
    };
};

inline std::size_t JsonObject::Size() const {
    return members_.size();
}
inline bool JsonObject::Empty() const {
    return members_.empty();
}
inline void JsonObject::Reserve(std::size_t count) {
    members_.reserve(count);
}
inline std::size_t JsonObject::Capacity() const {
    return members_.capacity();
}
inline JsonObject::const_iterator JsonObject::begin() const {
    return members_.begin();
}
inline JsonObject::const_iterator JsonObject::end() const {
    return members_.end();
}

inline const JsonValue* JsonObject::Find(std::string_view key) const {
    for (const JsonMember& member : members_) {
        if (member.first == key) {
            return &member.second;
        }
    }
    return nullptr;
}

inline JsonValue* JsonObject::Find(std::string_view key) {
    for (JsonMember& member : members_) {
        if (member.first == key) {
            return &member.second;
        }
    }
    return nullptr;
}

inline JsonValue& JsonObject::Set(std::string_view key, JsonValue value) {
    if (JsonValue* existing = Find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    return members_.emplace_back(std::string(key), std::move(value)).second;
}

inline JsonValue& JsonObject::Add(std::string key, JsonValue value) {
    return members_.emplace_back(std::move(key), std::move(value)).second;
}

inline bool operator==(const JsonObject& a, const JsonObject& b) {
    return a.members_ == b.members_;
}

inline JsonValue::JsonValue(const JsonValue& other) : kind_(other.kind_) {
    switch (kind_) {
    case JsonKind::String:
        new (&string_) std::string(other.string_);
        break;
    case JsonKind::Array:
        new (&array_) JsonArray(other.array_);
        break;
    case JsonKind::Object:
        new (&object_) JsonObject(other.object_);
        break;
    default:
        CopyScalar(other);
        break;
    }
}

inline void JsonValue::TakeFrom(JsonValue& other) noexcept {
    kind_ = other.kind_;
    switch (kind_) {
    case JsonKind::String:
        new (&string_) std::string(std::move(other.string_));
        break;
    case JsonKind::Array:
        new (&array_) JsonArray(std::move(other.array_));
        break;
    case JsonKind::Object:
        new (&object_) JsonObject(std::move(other.object_));
        break;
    default:
        CopyScalar(other);
        break;
    }
}

inline void JsonValue::Release() noexcept {
    switch (kind_) {
    case JsonKind::String:
        string_.~basic_string();
        break;
    case JsonKind::Array:
        array_.~JsonArray();
        break;
    case JsonKind::Object:
        object_.~JsonObject();
        break;
    default:
        break;
    }
}

inline bool operator==(const JsonValue& a, const JsonValue& b) {
    if (a.kind_ != b.kind_) {
        return false;
    }
    switch (a.kind_) {
    case JsonKind::Null:
        return true;
    case JsonKind::Bool:
        return a.bool_ == b.bool_;
    case JsonKind::Integer:
        return a.integer_ == b.integer_;
    case JsonKind::Float:
        return a.float_ == b.float_;
    case JsonKind::String:
        return a.string_ == b.string_;
    case JsonKind::Array:
        return a.array_ == b.array_;
    case JsonKind::Object:
        return a.object_ == b.object_;
    }
    return false;
}

} // namespace engine
