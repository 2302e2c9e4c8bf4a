/*
 * Reduces a tagged value tree to plain data: metadata is stripped, references become copies of
 * finished objects, and a value whose named type is not on the accepted list is dropped with a
 * warning. Read resets the state and calls ReadValue, which peels older layouts, collects the
 * metadata, registers a numbered object, builds its content recursively and checks the result
 * against the type. Only then can later references use the object. A failed element or member is
 * left out by its parent, while a failure at the root gives null.
 */
#include "engine/serial/PlainDataReader.h"

#include "engine/core/TextCompare.h"
#include "engine/serial/JsonParser.h"
#include "engine/serial/ObjectLayout.h"

#include <array>
#include <charconv>

namespace engine {

namespace {

// None means the name is not in the table, whereas Any is a known name that accepts whatever value
// it gets.
enum class Primitive { None, Bool, Integer, Float, String, Any };

Primitive PrimitiveOf(std::string_view name) {
    struct Entry {
        std::string_view name;
        Primitive kind;
    };
    static constexpr std::array<Entry, 14> entries{{
        {"System.Boolean", Primitive::Bool},
        {"System.Byte", Primitive::Integer},
        {"System.SByte", Primitive::Integer},
        {"System.Int16", Primitive::Integer},
        {"System.UInt16", Primitive::Integer},
        {"System.Int32", Primitive::Integer},
        {"System.UInt32", Primitive::Integer},
        {"System.Int64", Primitive::Integer},
        {"System.UInt64", Primitive::Integer},
        {"System.Single", Primitive::Float},
        {"System.Double", Primitive::Float},
        {"System.Decimal", Primitive::Float},
        {"System.String", Primitive::String},
        {"System.Object", Primitive::Any},
    }};
    for (const Entry& entry : entries) {
        if (entry.name == name) {
            return entry.kind;
        }
    }
    return Primitive::None;
}

// The type names inside "[[A, module],[B, module]]", without their module parts; false when
// the brackets do not match.
bool GenericArguments(std::string_view text, std::vector<std::string_view>& arguments) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    text = text.substr(1, text.size() - 2);
    int depth = 0;
    std::size_t start = 0;
    // The loop runs one step past the end and treats that step as a comma, so the last argument is
    // stored like the others. For "[System.String, m],[System.Int32, m]" the commas inside
    // brackets are passed over, and the result is System.String and System.Int32. Empty brackets
    // give one empty argument.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ',';
        if (c == '[') {
            ++depth;
        } else if (c == ']') {
            // A closing bracket before its opening one fails at once, even if the totals would
            // balance later.
            if (--depth < 0) {
                return false;
            }
        } else if (c == ',' && depth == 0) {
            std::string_view argument = Trim(text.substr(start, i - start));
            if (argument.size() >= 2 && argument.front() == '[' && argument.back() == ']') {
                argument = argument.substr(1, argument.size() - 2);
            }
            // The name ends at the first comma outside brackets; the module follows.
            int inner = 0;
            std::size_t end = argument.size();
            for (std::size_t j = 0; j < argument.size(); ++j) {
                if (argument[j] == '[') {
                    ++inner;
                } else if (argument[j] == ']') {
                    --inner;
                } else if (argument[j] == ',' && inner == 0) {
                    end = j;
                    break;
                }
            }
            // The stored views point into the caller's text and are usable only as long as it
            // lives.
            arguments.push_back(Trim(argument.substr(0, end)));
            start = i + 1;
        }
    }
    return depth == 0;
}

// Takes an integer or a string that is a decimal number from end to end; empty or overflowing text
// fails. A rejected "12a" may still have put 12 into the output, so callers must not use it after
// false.
bool NumberOf(const JsonValue& node, std::int64_t& number) {
    if (node.IsInteger()) {
        number = node.AsInteger();
        return true;
    }
    if (!node.IsString()) {
        return false;
    }
    const std::string& text = node.AsString();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Only the kind of value is compared, not the width the type names. A null does not fit
// System.String.
bool Matches(Primitive kind, const JsonValue& node) {
    switch (kind) {
    case Primitive::Bool:
        return node.IsBool();
    case Primitive::Integer:
        return node.IsInteger();
    case Primitive::Float:
        return node.IsNumber();
    case Primitive::String:
        return node.IsString();
    default:
        return true;
    }
}

} // namespace

bool PlainDataReader::IsPlainType(std::string_view name) {
    name = Trim(name);
    // Each pass removes one array level, so "System.Int32[][]" is accepted because System.Int32
    // is.
    if (name.ends_with("[]")) {
        return IsPlainType(name.substr(0, name.size() - 2));
    }
    if (PrimitiveOf(name) != Primitive::None) {
        return true;
    }
    // The tick separates the generic name from its arguments; the digit after it is not read, as
    // the number of arguments found decides below.
    const std::size_t tick = name.find('`');
    if (tick == std::string_view::npos) {
        return false;
    }
    const std::string_view generic = name.substr(0, tick);
    const std::size_t open = name.find('[', tick);
    if (open == std::string_view::npos) {
        return false;
    }
    std::vector<std::string_view> arguments;
    // The text must end with the closing bracket, so a module part after the arguments makes the
    // whole name fail.
    if (!GenericArguments(name.substr(open), arguments)) {
        return false;
    }
    if (generic == "System.Collections.Generic.List" && arguments.size() == 1) {
        return IsPlainType(arguments[0]);
    }
    if (generic == "System.Collections.Generic.Dictionary" && arguments.size() == 2) {
        // Keys must be strings because the result stores entries under member names; the value
        // type is checked recursively and may be a list or dictionary itself.
        return arguments[0] == "System.String" && IsPlainType(arguments[1]);
    }
    return false;
}

JsonValue PlainDataReader::Read(const JsonValue& node) {
    registered_.clear();
    warnings_.clear();
    copiedNodes_ = 0;
    JsonValue out;
    // A value that fails its type check has already been put into out, so it is discarded here in
    // favour of null.
    if (!ReadValue(node, out, 0)) {
        return JsonValue();
    }
    return out;
}

// Warnings disappear with the local reader; a caller that needs them has to use Read on an
// instance.
JsonValue PlainDataReader::Parse(std::string_view text) {
    PlainDataReader reader;
    return reader.Read(JsonParser::Parse(text));
}

// Returning false lets a caller record the reason and give up in one statement.
bool PlainDataReader::Fail(std::string message) {
    warnings_.push_back(std::move(message));
    return false;
}

bool PlainDataReader::ReadValue(const JsonValue& node, JsonValue& out, int depth) {
    if (depth > MaxDepth) {
        return Fail("value is nested too deep");
    }
    if (node.IsArray()) {
        JsonArray items;
        items.reserve(node.AsArray().size());
        for (const JsonValue& item : node.AsArray()) {
            JsonValue value;
            // Failed elements leave no gap: if the second of three fails, the third moves up to
            // its position.
            if (ReadValue(item, value, depth + 1)) {
                items.push_back(std::move(value));
            }
        }
        out = JsonValue(std::move(items));
        return true;
    }
    if (!node.IsObject()) {
        out = node;
        return true;
    }
    // Older layouts: {"Type", "Data"}, {"SourceId", "Data"}, {"ReferenceId"}.
    const JsonValue* body = &node;
    const JsonValue* type = nullptr;
    const JsonValue* id = nullptr;
    const JsonValue* reference = nullptr;
    // Wrappers may be nested, and the outermost type and number win. {"SourceId": 5, "Data":
    // {"Type": "T", "Data": [1]}} gives number 5, type T and body [1]. The exact size test keeps
    // an ordinary object that merely has a "Data" member among others from being unwrapped.
    while (body->IsObject()) {
        const JsonObject& object = body->AsObject();
        if (object.Size() == 2 && object.Contains("Data")) {
            if (const JsonValue* t = object.Find("Type")) {
                type = type != nullptr ? type : t;
                body = object.Find("Data");
                continue;
            }
            if (const JsonValue* i = object.Find("SourceId")) {
                id = id != nullptr ? id : i;
                body = object.Find("Data");
                continue;
            }
        }
        if (object.Size() == 1) {
            reference = object.Find("ReferenceId");
        }
        break;
    }
    const JsonValue* content = nullptr;
    if (reference == nullptr && body->IsObject()) {
        const JsonObject& object = body->AsObject();
        reference = object.Find("$ref");
        if (reference == nullptr) {
            type = type != nullptr ? type : object.Find("$type");
            id = id != nullptr ? id : object.Find("$id");
            content = object.Find("$content");
        }
    }
    if (reference != nullptr) {
        std::int64_t number = 0;
        if (!NumberOf(*reference, number)) {
            return Fail("object reference is not a number");
        }
        const auto it = registered_.find(number);
        // The tree is read in one pass, so a reference works only after its object is complete.
        // Forward references, cycles and references to objects that failed are all refused.
        if (it == registered_.end() || it->second.open) {
            return Fail("reference to object " + std::to_string(number) + " is not kept");
        }
        // The weight is that of the built value, earlier copies included. If each object refers
        // twice to the one before it, the size doubles every step and passes a million nodes after
        // 20, so the budget is checked before copying.
        const std::size_t weight = ObjectLayout::NodeCount(it->second.value);
        if (copiedNodes_ + weight > CopyBudget) {
            return Fail("copies of object " + std::to_string(number) + " exceed the copy budget");
        }
        copiedNodes_ += weight;
        out = it->second.value;
        return true;
    }
    if (type != nullptr) {
        if (!type->IsString()) {
            return Fail("\"$type\" is not a string");
        }
        // Refusing the type before the content is read also means that numbered objects inside it
        // are never registered.
        if (!IsPlainType(type->AsString())) {
            return Fail("type \"" + type->AsString() + "\" is not plain data and is left out");
        }
    }
    std::int64_t number = -1;
    // A bad number costs only the ability to be referred to; the value is still built. Negative
    // numbers are refused because -1 stands for no number.
    if (id != nullptr && (!NumberOf(*id, number) || number < 0)) {
        warnings_.push_back("object number is not a number");
        number = -1;
    }
    if (number >= 0) {
        // Registered before its content, so a reference from inside finds it unfinished. A
        // repeated number replaces the earlier object for the references that follow.
        registered_.insert_or_assign(number, Registered{});
    }
    bool built = true;
    if (content != nullptr) {
        built = ReadValue(*content, out, depth + 1);
    } else if (body->IsObject()) {
        JsonObject members;
        for (const auto& [key, value] : body->AsObject()) {
            if (ObjectLayout::IsMetadataKey(key)) {
                continue;
            }
            JsonValue member;
            if (ReadValue(value, member, depth + 1)) {
                members.Add(key, std::move(member));
            }
        }
        out = JsonValue(std::move(members));
    } else {
        // Reached only after a wrapper was peeled off, since the node itself is an object; the
        // body is then an array or a single value.
        built = ReadValue(*body, out, depth + 1);
    }
    // The check waits for the built value, because wrappers and "$content" hide its shape until
    // then. {"$type": "System.Int32", "$content": 5} passes, while "x" as content fails.
    if (built && type != nullptr) {
        const std::string& name = type->AsString();
        const Primitive kind = PrimitiveOf(name);
        const bool fits =
            kind != Primitive::None
                ? Matches(kind, out)
                : (name.find("Dictionary`") != std::string::npos ? out.IsObject() : out.IsArray());
        if (!fits) {
            built = Fail("value does not match its type \"" + name + "\"");
        }
    }
    // Success stores a finished copy for later references. Failure removes the entry, so they are
    // refused instead of getting a partial value.
    if (number >= 0) {
        if (built) {
            registered_[number] = Registered{out, false};
        } else {
            registered_.erase(number);
        }
    }
    return built;
}

} // namespace engine
