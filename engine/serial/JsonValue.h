#pragma once

#include <cstddef>
#include <cstdint>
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
// array or object.
class JsonValue {
public:
    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : data_(value) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) JsonValue(T value)
        : data_(static_cast<std::int64_t>(value)) {}
    JsonValue(double value) : data_(value) {}
    JsonValue(std::string value) : data_(std::move(value)) {}
    JsonValue(std::string_view value) : data_(std::string(value)) {}
    JsonValue(const char* value) : data_(std::string(value)) {}
    JsonValue(JsonArray value) : data_(std::move(value)) {}
    JsonValue(JsonObject value) : data_(std::move(value)) {}

    [[nodiscard]] JsonKind Kind() const { return static_cast<JsonKind>(data_.index()); }
    [[nodiscard]] bool IsNull() const { return Kind() == JsonKind::Null; }
    [[nodiscard]] bool IsBool() const { return Kind() == JsonKind::Bool; }
    [[nodiscard]] bool IsInteger() const { return Kind() == JsonKind::Integer; }
    [[nodiscard]] bool IsFloat() const { return Kind() == JsonKind::Float; }
    [[nodiscard]] bool IsNumber() const { return IsInteger() || IsFloat(); }
    [[nodiscard]] bool IsString() const { return Kind() == JsonKind::String; }
    [[nodiscard]] bool IsArray() const { return Kind() == JsonKind::Array; }
    [[nodiscard]] bool IsObject() const { return Kind() == JsonKind::Object; }

    // Typed access; throws std::bad_variant_access on the wrong kind.
    [[nodiscard]] bool AsBool() const { return std::get<bool>(data_); }
    [[nodiscard]] std::int64_t AsInteger() const { return std::get<std::int64_t>(data_); }
    [[nodiscard]] double AsFloat() const { return std::get<double>(data_); }
    // Integer or float as a double.
    [[nodiscard]] double AsNumber() const {
        return IsInteger() ? static_cast<double>(AsInteger()) : AsFloat();
    }
    [[nodiscard]] const std::string& AsString() const { return std::get<std::string>(data_); }
    [[nodiscard]] std::string& AsString() { return std::get<std::string>(data_); }
    [[nodiscard]] const JsonArray& AsArray() const { return std::get<JsonArray>(data_); }
    [[nodiscard]] JsonArray& AsArray() { return std::get<JsonArray>(data_); }
    [[nodiscard]] const JsonObject& AsObject() const { return std::get<JsonObject>(data_); }
    [[nodiscard]] JsonObject& AsObject() { return std::get<JsonObject>(data_); }

    // The member of an object node, or null (also for nodes that are not objects).
    [[nodiscard]] const JsonValue* Find(std::string_view key) const {
        return IsObject() ? AsObject().Find(key) : nullptr;
    }

    // Structural equality; floats compare as numbers (NaN is unequal to itself).
    friend bool operator==(const JsonValue& a, const JsonValue& b) { return a.data_ == b.data_; }

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, JsonArray, JsonObject>
        data_;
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

} // namespace engine
