/*
 * Keeps one table of typed parameters per mode and blends towards the current mode's table over
 * time. SetModes puts in the built-in tables, Deserialize lays a JSON document over them, and
 * LoadDefault then copies "Default" into currParams and oldParams. SetCameraMode stores the
 * present blend in oldParams, and Update moves currParams from there towards the stored mode.
 * GetFloat, GetVector3 and GetVector2 without a mode name read currParams, while flags, texts and
 * selections come from the stored mode. Setters and the live window edit the stored tables, which
 * Update reads on its next call.
 */
#include "game/camera/Config.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/render/Screen.h"
#include "engine/scene/Application.h"
#include "engine/serial/JsonParser.h"
#include "engine/serial/JsonPrinter.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/GUIUtils.h"
#include "game/camera/IO.h"
#include "game/camera/Interpolation.h"
#include "game/core/TolvaSerializier.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <typeinfo>

namespace Game::Character::Config {

namespace {

// Seconds given to a mode by SetModes and AddMode; a document's "Transitions" entry can replace
// it.
constexpr float DefaultTransition = 0.25f;

// The order must follow the values of ConfigValue: KindName indexes this array with the enum value
// and ParseKind casts the index back. The same spellings stand first in what the Serialize methods
// write, so renaming one here alone would make saved documents unreadable.
constexpr const char* KindNames[] = {"Bool", "Range", "Vector3", "Vector2", "String", "Selection"};

const char* KindName(Config::ConfigValue kind) {
    return KindNames[static_cast<int>(kind)];
}

// The match is exact, including case: "Range" gives the kind at index 1, "range" gives false and
// leaves `kind` as it was.
bool ParseKind(std::string_view name, Config::ConfigValue& kind) {
    for (int i = 0; i < 6; ++i) {
        if (name == KindNames[i]) {
            kind = static_cast<Config::ConfigValue>(i);
            return true;
        }
    }
    return false;
}

// The new parameter holds its class's initial values until Deserialize fills it. Null comes back
// only for a value outside the enum, which ParseKind does not produce.
std::shared_ptr<Config::Param> MakeParam(Config::ConfigValue kind) {
    switch (kind) {
    case Config::ConfigValue::Bool:
        return std::make_shared<Config::BoolParam>();
    case Config::ConfigValue::Range:
        return std::make_shared<Config::RangeParam>();
    case Config::ConfigValue::Vector3:
        return std::make_shared<Config::Vector3Param>();
    case Config::ConfigValue::Vector2:
        return std::make_shared<Config::Vector2Param>();
    case Config::ConfigValue::String:
        return std::make_shared<Config::StringParam>();
    case Config::ConfigValue::Selection:
        return std::make_shared<Config::SelectionParam>();
    }
    return nullptr;
}

std::string Lower(std::string text) {
    // The character goes in as unsigned char because std::tolower is undefined for negative
    // values, which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trimmed(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// A document text as a warning shows it: a huge one is cut.
std::string Shortened(std::string text) {
    constexpr std::size_t Shown = 40;
    // A text of 50 bytes becomes its first 40 followed by three dots; one of exactly 40 is shown
    // whole.
    if (text.size() > Shown) {
        text.resize(Shown);
        text += "...";
    }
    return text;
}

// Conversions of document values: numbers, flags and texts holding them read as each other,
// as the documents need; anything else (an array, an object, null, a text that is no number,
// a number that is not finite or does not fit a float) does not read.
std::optional<bool> ToBool(const engine::JsonValue& value) {
    if (value.IsBool()) {
        return value.AsBool();
    }
    // A number is a flag by being non-zero, so 0 reads as false and 0.5 as true.
    if (value.IsNumber() && std::isfinite(value.AsNumber())) {
        return value.AsNumber() != 0.0;
    }
    if (value.IsString()) {
        // Case and surrounding spaces do not matter, so " True " reads as true. A text holding a
        // number, such as "1", is not a flag.
        const std::string text = Lower(Trimmed(value.AsString()));
        if (text == "true" || text == "false") {
            return text == "true";
        }
    }
    return std::nullopt;
}

std::optional<float> ToFloat(const engine::JsonValue& value) {
    double number = 0.0;
    if (value.IsNumber()) {
        number = value.AsNumber();
    } else if (value.IsBool()) {
        return value.AsBool() ? 1.0f : 0.0f;
    } else if (value.IsString()) {
        const std::string text = Trimmed(value.AsString());
        const char* end = text.data() + text.size();
        // The whole trimmed text must be the number: "0.5" reads, while "0.5s" stops before the
        // "s" and is turned down. Unlike strtod, from_chars does not depend on the locale, so the
        // decimal point is a point on each machine.
        const auto [stop, error] = std::from_chars(text.data(), end, number);
        if (text.empty() || error != std::errc() || stop != end) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // from_chars accepts "inf" and "nan", which are caught here. The range is tested before the
    // cast because converting a double beyond the float range is undefined; 1e39 is turned down,
    // 1e38 passes.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<int> ToIndex(const engine::JsonValue& value) {
    const std::optional<float> number = ToFloat(value);
    // The limit of 1e9 keeps the value within a 32-bit int, whose largest value is 2147483647, so
    // the cast below cannot overflow.
    if (!number || std::fabs(*number) > 1e9f) {
        return std::nullopt;
    }
    // Rounds to nearest instead of cutting: 1.9 gives 1 if cut but 2 here. With the default
    // rounding mode a half goes to the even neighbour, so 2.5 gives 2.
    return static_cast<int>(std::nearbyint(*number));
}

std::optional<std::string> ToText(const engine::JsonValue& value) {
    if (value.IsString()) {
        return value.AsString();
    }
    // A null counts as an empty text, not as a refusal, unlike in the other conversions.
    if (value.IsNull()) {
        return std::string();
    }
    if (value.IsArray() || value.IsObject() ||
        (value.IsNumber() && !std::isfinite(value.AsNumber()))) {
        return std::nullopt;
    }
    // Only flags and finite numbers get this far; they are taken as their printed JSON form.
    return engine::JsonPrinter::Print(value);
}

// A document value as a warning shows it.
std::string Shown(const engine::JsonValue& element) {
    // Arrays and objects are only named, so a deeply nested value is not printed into the log.
    if (element.IsArray()) {
        return "an array";
    }
    if (element.IsObject()) {
        return "an object";
    }
    return Shortened(element.IsString() ? "\"" + element.AsString() + "\""
                                        : engine::JsonPrinter::Print(element));
}

// Why element `index` of a parameter's array does not read as `kind`.
std::string Refused(std::size_t index, const engine::JsonValue& element, const char* kind) {
    return "value " + std::to_string(index) + " (" + Shown(element) + ") is not " + kind;
}

// Both counts leave out the kind name at element 0: an array of 2 elements where 4 are needed
// gives "has 1 of its 3 values". The array must hold at least that name, or `size - 1` would wrap;
// Config::Deserialize turns empty arrays away beforehand.
std::string TooShort(std::size_t size, std::size_t needed) {
    return "has " + std::to_string(size - 1) + " of its " + std::to_string(needed - 1) + " values";
}

// The floats at elements 1 .. count, or why one does not read.
std::string Floats(const engine::JsonArray& data, std::size_t count, float* out) {
    // An empty result means success. On failure `out` may already be partly filled, which is why
    // callers read into a local array and copy it to their fields only afterwards. Elements beyond
    // `count` are ignored.
    if (data.size() < count + 1) {
        return TooShort(data.size(), count + 1);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<float> number = ToFloat(data[i + 1]);
        if (!number) {
            return Refused(i + 1, data[i + 1], "a finite number");
        }
        out[i] = *number;
    }
    return {};
}

// The parameter kinds are leaves (none derives from another), so the exact type tells: a
// type compare, not a cast through the hierarchy, on the per-frame blend.
template <class P> const P* As(const Config::Param& p) {
    return typeid(p) == typeid(P) ? static_cast<const P*>(&p) : nullptr;
}

// Dialect nodes for Serialize: every value in an untyped array carries its type.
engine::JsonValue Typed(engine::JsonValue content, const char* type) {
    // The wrapper has two members, the value under "$content" and its type name under "$type".
    engine::JsonObject object;
    object.Add("$content", std::move(content));
    object.Add("$type", type);
    return engine::JsonValue(std::move(object));
}

engine::JsonValue TypedElement(const engine::JsonValue& value) {
    switch (value.Kind()) {
    case engine::JsonKind::Bool:
        return Typed(value, "System.Boolean");
    case engine::JsonKind::Integer:
        return Typed(value, "System.Int32");
    case engine::JsonKind::Float:
        return Typed(value, "System.Single");
    case engine::JsonKind::String:
        return Typed(value, "System.String");
    // Kinds other than flag, number and text are passed through without a wrapper.
    default:
        return value;
    }
}

constexpr const char* ObjectDictionaryType =
    "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Object, "
    "mscorlib]]";
constexpr const char* FloatDictionaryType =
    "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Single, "
    "mscorlib]]";

double Wide(float value) {
    // A plain cast would turn 0.1f into 0.10000000149011612 in the document, so the widening is
    // left to the printer.
    return engine::JsonPrinter::WidenFloat(value);
}

// The value of `key`, read first at `index`: the modes and the blended copies are built from
// one another and list their keys in one order, so the same place mostly holds the key and
// the look-up is left for maps that differ.
template <class Map> auto* SameKeyAt(Map& map, std::size_t index, const std::string& key) {
    if (index < map.Size() && map.At(index).first == key) {
        return &map.At(index).second;
    }
    return map.Find(key);
}

// The two overloads let Blended build its error texts from either form of key.
std::string_view NameOf(std::string_view key) {
    return key;
}
std::string_view NameOf(const Key& key) {
    return key.name();
}

// The blend position after `time` into a mode lasting `duration`. A mode only a document
// named may have no duration: it switches at once.
float TransitionShare(const float* duration, float time) {
    // Written as "not greater than zero" so that zero, a negative duration and NaN take the same
    // way out, and the division below has a positive divisor. With a duration of 0.25, a time of
    // 0.1 gives 0.4, and 0.3 gives 1.2, which is held at 1.
    if (duration == nullptr || !(*duration > 0.0f)) {
        return 1.0f;
    }
    return std::min(time / *duration, 1.0f);
}

// Since this does not return, callers may dereference their pointer right after the null test that
// leads here.
[[noreturn]] void MissingKey(std::string_view key) {
    throw std::out_of_range("The given key '" + std::string(key) +
                            "' was not present in the dictionary.");
}

} // namespace

// ---------------------------------------------------------------- parameters

engine::JsonArray Config::BoolParam::Serialize() const {
    // The kind name comes first because Config::Deserialize chooses the class by element 0; the
    // values follow in the order this class's Deserialize takes them.
    return {"Bool", value};
}
std::string Config::BoolParam::Deserialize(const engine::JsonArray& data) {
    if (data.size() < 2) {
        return TooShort(data.size(), 2);
    }
    const std::optional<bool> read = ToBool(data[1]);
    if (!read) {
        return Refused(1, data[1], "a flag");
    }
    // Assigned only once the element has been read, so a refused entry leaves the old value in
    // place.
    value = *read;
    return {};
}
// A flag has no value in between, so the blend takes the target's at once, whatever the start and
// the position are. A target of another kind changes nothing.
void Config::BoolParam::Interpolate(const Param&, const Param& p1, float) {
    if (const auto* to = As<BoolParam>(p1)) {
        value = to->value;
    }
}
void Config::BoolParam::Set(const Param& p) {
    if (const auto* from = As<BoolParam>(p)) {
        value = from->value;
    }
}
std::shared_ptr<Config::Param> Config::BoolParam::Clone() const {
    auto copy = std::make_shared<BoolParam>();
    copy->Set(*this);
    return copy;
}

engine::JsonArray Config::RangeParam::Serialize() const {
    return {"Range", Wide(value), Wide(min), Wide(max)};
}
// Element 1 is the value, 2 the minimum and 3 the maximum: ["Range", 0.5, 0, 10] gives 0.5 within
// 0 to 10. The value is not compared with its limits.
std::string Config::RangeParam::Deserialize(const engine::JsonArray& data) {
    float read[3] = {};
    std::string problem = Floats(data, 3, read);
    if (problem.empty()) {
        value = read[0];
        min = read[1];
        max = read[2];
    }
    return problem;
}
void Config::RangeParam::Interpolate(const Param& p0, const Param& p1, float t) {
    const auto* from = As<RangeParam>(p0);
    const auto* to = As<RangeParam>(p1);
    // Both ends must be ranges; otherwise the present numbers stay. The limits are blended along
    // with the value, so during a transition they lie with it between the two modes.
    if (from != nullptr && to != nullptr) {
        value = Utils::Interpolation::LerpS2(from->value, to->value, t);
        min = Utils::Interpolation::LerpS2(from->min, to->min, t);
        max = Utils::Interpolation::LerpS2(from->max, to->max, t);
    }
}
// Copies into the existing object, which keeps its address, and ignores a parameter of another
// kind.
void Config::RangeParam::Set(const Param& p) {
    if (const auto* from = As<RangeParam>(p)) {
        value = from->value;
        min = from->min;
        max = from->max;
    }
}
// Gives an independent object, so later writes to the copy do not show in the source. The other
// kinds clone in the same way.
std::shared_ptr<Config::Param> Config::RangeParam::Clone() const {
    auto copy = std::make_shared<RangeParam>();
    copy->Set(*this);
    return copy;
}

engine::JsonArray Config::Vector3Param::Serialize() const {
    return {"Vector3", Wide(value.x), Wide(value.y), Wide(value.z)};
}
std::string Config::Vector3Param::Deserialize(const engine::JsonArray& data) {
    float read[3] = {};
    std::string problem = Floats(data, 3, read);
    if (problem.empty()) {
        value = engine::Vector3(read[0], read[1], read[2]);
    }
    return problem;
}
void Config::Vector3Param::Interpolate(const Param& p0, const Param& p1, float t) {
    const auto* from = As<Vector3Param>(p0);
    const auto* to = As<Vector3Param>(p1);
    if (from != nullptr && to != nullptr) {
        value = Utils::Interpolation::LerpS2(from->value, to->value, t);
    }
}
void Config::Vector3Param::Set(const Param& p) {
    if (const auto* from = As<Vector3Param>(p)) {
        value = from->value;
    }
}
std::shared_ptr<Config::Param> Config::Vector3Param::Clone() const {
    auto copy = std::make_shared<Vector3Param>();
    copy->Set(*this);
    return copy;
}

engine::JsonArray Config::Vector2Param::Serialize() const {
    return {"Vector2", Wide(value.x), Wide(value.y)};
}
std::string Config::Vector2Param::Deserialize(const engine::JsonArray& data) {
    float read[2] = {};
    std::string problem = Floats(data, 2, read);
    if (problem.empty()) {
        value = engine::Vector2(read[0], read[1]);
    }
    return problem;
}
void Config::Vector2Param::Interpolate(const Param& p0, const Param& p1, float t) {
    const auto* from = As<Vector2Param>(p0);
    const auto* to = As<Vector2Param>(p1);
    if (from != nullptr && to != nullptr) {
        value = Utils::Interpolation::LerpS2(from->value, to->value, t);
    }
}
void Config::Vector2Param::Set(const Param& p) {
    if (const auto* from = As<Vector2Param>(p)) {
        value = from->value;
    }
}
std::shared_ptr<Config::Param> Config::Vector2Param::Clone() const {
    auto copy = std::make_shared<Vector2Param>();
    copy->Set(*this);
    return copy;
}

engine::JsonArray Config::StringParam::Serialize() const {
    return {"String", value};
}
std::string Config::StringParam::Deserialize(const engine::JsonArray& data) {
    if (data.size() < 2) {
        return TooShort(data.size(), 2);
    }
    std::optional<std::string> read = ToText(data[1]);
    if (!read) {
        return Refused(1, data[1], "a text");
    }
    value = std::move(*read);
    return {};
}
// Texts switch to the target's at once, like flags.
void Config::StringParam::Interpolate(const Param&, const Param& p1, float) {
    if (const auto* to = As<StringParam>(p1)) {
        value = to->value;
    }
}
void Config::StringParam::Set(const Param& p) {
    if (const auto* from = As<StringParam>(p)) {
        value = from->value;
    }
}
std::shared_ptr<Config::Param> Config::StringParam::Clone() const {
    auto copy = std::make_shared<StringParam>();
    copy->Set(*this);
    return copy;
}

engine::JsonArray Config::SelectionParam::Serialize() const {
    engine::JsonArray data{"Selection", index};
    for (const std::string& option : value) {
        data.emplace_back(option);
    }
    return data;
}
// Takes the chosen index from element 1 and the options from the rest: ["Selection", 1, "Simple",
// "Spherical"] selects "Spherical". With no options after the index the list becomes empty.
std::string Config::SelectionParam::Deserialize(const engine::JsonArray& data) {
    if (data.size() < 2) {
        return TooShort(data.size(), 2);
    }
    const std::optional<int> read = ToIndex(data[1]);
    if (!read) {
        return Refused(1, data[1], "an option index");
    }
    // The options are gathered aside so that a bad one in the middle leaves both the old index and
    // the old list intact.
    std::vector<std::string> options;
    for (std::size_t i = 2; i < data.size(); ++i) {
        std::optional<std::string> option = ToText(data[i]);
        if (!option) {
            return Refused(i, data[i], "a text");
        }
        options.push_back(std::move(*option));
    }
    index = *read;
    value = std::move(options);
    return {};
}
// Only the index follows the target. The option list stays the one this parameter received from
// Set or Clone.
void Config::SelectionParam::Interpolate(const Param&, const Param& p1, float) {
    if (const auto* to = As<SelectionParam>(p1)) {
        index = to->index;
    }
}
void Config::SelectionParam::Set(const Param& p) {
    if (const auto* from = As<SelectionParam>(p)) {
        index = from->index;
        value = from->value;
    }
}
std::shared_ptr<Config::Param> Config::SelectionParam::Clone() const {
    auto copy = std::make_shared<SelectionParam>();
    copy->Set(*this);
    return copy;
}
// The comparison is exact; with duplicate options the first one wins, and -1 means there is no
// such option.
int Config::SelectionParam::Find(std::string_view val) const {
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == val) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// ---------------------------------------------------------------- tables

Config::Config() = default;

// The parameters are held by shared_ptr, so copying the maps as they are would make both objects
// edit the same values; they are cloned in the body instead. The cached pointers of CurrentParams
// and CurrentTransition are absent from the list because they point into the other object's maps.
Config::Config(const Config& other)
    : engine::GuiBehaviour(other), Transitions(other.Transitions),
      ResourceAsset(other.ResourceAsset), ModeIndex(other.ModeIndex),
      currentMode(other.currentMode), transitionTime(other.transitionTime),
      enableLiveGUI(other.enableLiveGUI), scrolling(other.scrolling), WindowPos(other.WindowPos),
      WindowSize(other.WindowSize), modeIndex(other.modeIndex),
      showTransitions(other.showTransitions) {
    for (const auto& [mode, params] : other.Params) {
        ParamMap copy;
        CopyParams(params, copy);
        Params.Add(mode, std::move(copy));
    }
    CopyParams(other.currParams, currParams);
    CopyParams(other.oldParams, oldParams);
}

void Config::Awake() {
    // The call is virtual, so a derived class's tables are built here, as in CollisionConfig.
    LoadDefault();
}

// A derived class calls this last, after its tables and document are in place. The mode is set
// without TransitionStartCallback, and since both ends of the blend receive the same values, there
// is nothing to blend from. Without a "Default" mode the blended sets stay as they are.
void Config::LoadDefault() {
    currentMode = "Default";
    ModeChanged();
    if (const ParamMap* defaults = Params.Find("Default")) {
        CopyParams(*defaults, currParams);
        CopyParams(*defaults, oldParams);
    }
}

// Overwrites parameters of the same kind in place and clones the rest, so source and destination
// do not share objects. This matters for oldParams: if it shared with currParams, Interpolate
// would overwrite its own starting point. Keys found only in `dst` are kept. The parameters in
// both maps must not be null.
void Config::CopyParams(const ParamMap& src, ParamMap& dst) {
    for (const auto& [key, param] : src) {
        if (std::shared_ptr<Param>* existing = dst.Find(key);
            existing != nullptr && (*existing)->Type() == param->Type()) {
            (*existing)->Set(*param);
        } else {
            dst.Set(key, param->Clone());
        }
    }
}

// Gives later modes the keys they lack, with the first mode's values. Keys that only a later mode
// has are not spread to the others, and Update, which goes by the first mode's keys, does not
// blend them.
void Config::CompleteModes() {
    // At(0) below needs at least one mode.
    if (Params.Empty()) {
        return;
    }
    const ParamMap first = Params.At(0).second;
    for (std::size_t i = 1; i < Params.Size(); ++i) {
        ParamMap& mode = Params.At(i).second;
        for (const auto& [key, param] : first) {
            if (!mode.Contains(key)) {
                // Cloned, so that editing the key in one mode does not change it in the first.
                mode.Add(key, param->Clone());
            }
        }
    }
}

// Replaces the whole set, durations included. The order given is kept for a reason: the first mode
// is the one CompleteModes and Update take their keys from.
void Config::SetModes(std::vector<std::pair<std::string, ParamMap>> modes) {
    Params.Clear();
    Transitions.Clear();
    for (auto& [name, params] : modes) {
        // Must come before the next line, which moves the name away.
        Transitions.Set(name, DefaultTransition);
        Params.Set(std::move(name), std::move(params));
    }
}

void Config::AddBool(ParamMap& map, std::string key, bool value) {
    auto p = std::make_shared<BoolParam>();
    p->value = value;
    map.Set(std::move(key), std::move(p));
}
// Does not clamp the value to its limits. A key already in the map is set anew, which holds for
// the other Add helpers too.
void Config::AddRange(ParamMap& map, std::string key, float value, float min, float max) {
    auto p = std::make_shared<RangeParam>();
    p->value = value;
    p->min = min;
    p->max = max;
    map.Set(std::move(key), std::move(p));
}
void Config::AddVector3(ParamMap& map, std::string key, const engine::Vector3& value) {
    auto p = std::make_shared<Vector3Param>();
    p->value = value;
    map.Set(std::move(key), std::move(p));
}
void Config::AddVector2(ParamMap& map, std::string key, const engine::Vector2& value) {
    auto p = std::make_shared<Vector2Param>();
    p->value = value;
    map.Set(std::move(key), std::move(p));
}
void Config::AddString(ParamMap& map, std::string key, std::string value) {
    auto p = std::make_shared<StringParam>();
    p->value = std::move(value);
    map.Set(std::move(key), std::move(p));
}
void Config::AddSelection(ParamMap& map, std::string key, int index,
                          std::vector<std::string> options) {
    auto p = std::make_shared<SelectionParam>();
    p->index = index;
    p->value = std::move(options);
    map.Set(std::move(key), std::move(p));
}

// ---------------------------------------------------------------- reading

template <class P, class K> const P& Config::Blended(const K& key) const {
    const std::shared_ptr<Param>* param = currParams.Find(key);
    if (param == nullptr) {
        MissingKey(NameOf(key));
    }
    const auto* typed = As<P>(**param);
    if (typed == nullptr) {
        throw std::logic_error(ClassName() + ": \"" + std::string(NameOf(key)) + "\" is a " +
                               KindName((*param)->Type()) + " parameter");
    }
    return *typed;
}

// Lenient counterpart of Blended on the current mode's stored table: an unknown mode, an absent
// key and a wrong kind each give null. It sees a mode switch or a setter's change without waiting
// for Update.
template <class P, class K> const P* Config::StoredNow(const K& key) const {
    const ParamMap* params = CurrentParams();
    if (params == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<Param>* param = params->Find(key);
    return param == nullptr || *param == nullptr ? nullptr : As<P>(**param);
}

// Keeps the table found for currentMode until the layout number of Params differs, which saves a
// search by name on each read. A new currentMode alone does not cause a fresh look-up here, so
// code that assigns it must call ModeChanged, as LoadDefault and SetCameraMode do. A null result
// is cached as well.
const Config::ParamMap* Config::CurrentParams() const {
    if (currentLayout_ != Params.Layout()) {
        currentParams_ = Params.Find(currentMode);
        currentLayout_ = Params.Layout();
    }
    return currentParams_;
}

// Works like CurrentParams, with its own layout number. Null means the mode has no duration, which
// TransitionShare takes as a finished transition.
const float* Config::CurrentTransition() const {
    if (transitionsLayout_ != Transitions.Layout()) {
        currentTransition_ = Transitions.Find(currentMode);
        transitionsLayout_ = Transitions.Layout();
    }
    return currentTransition_;
}

// Searches by mode name on each call, without the cache, because the mode need not be the current
// one.
template <class P> const P* Config::Stored(const std::string& mode, std::string_view key) const {
    const ParamMap* params = Params.Find(mode);
    if (params == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<Param>* param = params->Find(key);
    return param == nullptr || *param == nullptr ? nullptr : As<P>(**param);
}

template <class P> P* Config::StoredForWrite(const std::string& mode, std::string_view key) {
    // The cast only takes off the const that Stored puts on: this method is not const, and the
    // parameters were created as non-const objects.
    return const_cast<P*>(Stored<P>(mode, key));
}

float Config::GetFloat(std::string_view key) const {
    return Blended<RangeParam>(key).value;
}
engine::Vector3 Config::GetVector3(std::string_view key) const {
    return Blended<Vector3Param>(key).value;
}
engine::Vector2 Config::GetVector2(std::string_view key) const {
    return Blended<Vector2Param>(key).value;
}
// The limit comes from the current mode's stored table, not from the blend, and is -1 when absent,
// whereas GetFloat with the same key would throw.
float Config::GetFloatMin(std::string_view key) const {
    return GetFloatMin(currentMode, key);
}
float Config::GetFloatMax(std::string_view key) const {
    return GetFloatMax(currentMode, key);
}
// Gives the value the transition is heading for instead of the blended one. A key of another kind
// is reported as missing.
engine::Vector3 Config::GetVector3Direct(std::string_view key) const {
    const Vector3Param* param = StoredNow<Vector3Param>(key);
    if (param == nullptr) {
        MissingKey(key);
    }
    return param->value;
}
namespace {

bool BoolValue(const Config::BoolParam* param) {
    return param != nullptr && param->value;
}
// The pointer leads into the parameter itself: a later SetString shows through it, and it must not
// be kept past a Deserialize, which may replace the parameter.
const std::string* StringValue(const Config::StringParam* param) {
    return param != nullptr ? &param->value : nullptr;
}
const std::string* SelectionValue(const Config::SelectionParam* param) {
    // The index may come unchecked from a document or SetSelection, so it is tested here: with
    // three options, 3 or -1 gives null.
    if (param == nullptr || param->index < 0 ||
        param->index >= static_cast<int>(param->value.size())) {
        return nullptr;
    }
    return &param->value[static_cast<std::size_t>(param->index)];
}

} // namespace

bool Config::GetBool(std::string_view key) const {
    // An absent flag reads as false, so it cannot be told from one that is switched off; IsBool
    // tells whether the key is there.
    return BoolValue(StoredNow<BoolParam>(key));
}
const std::string* Config::GetString(std::string_view key) const {
    return StringValue(StoredNow<StringParam>(key));
}
const std::string* Config::GetSelection(std::string_view key) const {
    return SelectionValue(StoredNow<SelectionParam>(key));
}
bool Config::IsFloat(std::string_view key) const {
    // Looks for the key in the blended set without comparing its kind.
    return currParams.Contains(key);
}
bool Config::IsVector3(std::string_view key) const {
    return currParams.Contains(key);
}
bool Config::IsBool(std::string_view key) const {
    const ParamMap* params = CurrentParams();
    return params != nullptr && params->Contains(key);
}

// The Key overloads make the same look-ups as the text ones and fail in the same ways.
float Config::GetFloat(const Key& key) const {
    return Blended<RangeParam>(key).value;
}
engine::Vector3 Config::GetVector3(const Key& key) const {
    return Blended<Vector3Param>(key).value;
}
engine::Vector2 Config::GetVector2(const Key& key) const {
    return Blended<Vector2Param>(key).value;
}
bool Config::GetBool(const Key& key) const {
    return BoolValue(StoredNow<BoolParam>(key));
}
const std::string* Config::GetString(const Key& key) const {
    return StringValue(StoredNow<StringParam>(key));
}
const std::string* Config::GetSelection(const Key& key) const {
    return SelectionValue(StoredNow<SelectionParam>(key));
}
bool Config::IsFloat(const Key& key) const {
    return currParams.Contains(key);
}
bool Config::IsVector3(const Key& key) const {
    return currParams.Contains(key);
}
bool Config::IsBool(const Key& key) const {
    const ParamMap* params = CurrentParams();
    return params != nullptr && params->Contains(key);
}

// Reads with a mode name come from that mode's stored table and do not throw: -1 stands for a
// missing number, zero for a missing vector, false for a flag and null for a text.
float Config::GetFloat(const std::string& mode, std::string_view key) const {
    const RangeParam* param = Stored<RangeParam>(mode, key);
    return param != nullptr ? param->value : -1.0f;
}
float Config::GetFloatMin(const std::string& mode, std::string_view key) const {
    const RangeParam* param = Stored<RangeParam>(mode, key);
    return param != nullptr ? param->min : -1.0f;
}
float Config::GetFloatMax(const std::string& mode, std::string_view key) const {
    const RangeParam* param = Stored<RangeParam>(mode, key);
    return param != nullptr ? param->max : -1.0f;
}
bool Config::GetBool(const std::string& mode, std::string_view key) const {
    return BoolValue(Stored<BoolParam>(mode, key));
}
engine::Vector3 Config::GetVector3(const std::string& mode, std::string_view key) const {
    const Vector3Param* param = Stored<Vector3Param>(mode, key);
    return param != nullptr ? param->value : engine::Vector3::zero;
}
engine::Vector2 Config::GetVector2(const std::string& mode, std::string_view key) const {
    const Vector2Param* param = Stored<Vector2Param>(mode, key);
    return param != nullptr ? param->value : engine::Vector2::zero;
}
const std::string* Config::GetString(const std::string& mode, std::string_view key) const {
    return StringValue(Stored<StringParam>(mode, key));
}
const std::string* Config::GetSelection(const std::string& mode, std::string_view key) const {
    return SelectionValue(Stored<SelectionParam>(mode, key));
}

// ---------------------------------------------------------------- writing

void Config::SetFloat(const std::string& mode, const std::string& key, float value) {
    // Changes the stored mode only and does nothing when the mode, the key or the kind does not
    // match. The value is not held to the range's limits. For the current mode, Update picks it up
    // on its next call.
    if (RangeParam* param = StoredForWrite<RangeParam>(mode, key)) {
        param->value = value;
    }
}
void Config::SetBool(const std::string& mode, const std::string& key, bool value) {
    if (BoolParam* param = StoredForWrite<BoolParam>(mode, key)) {
        param->value = value;
    }
}
void Config::SetVector3(const std::string& mode, const std::string& key,
                        const engine::Vector3& value) {
    if (Vector3Param* param = StoredForWrite<Vector3Param>(mode, key)) {
        param->value = value;
    }
}
void Config::SetVector2(const std::string& mode, const std::string& key,
                        const engine::Vector2& value) {
    if (Vector2Param* param = StoredForWrite<Vector2Param>(mode, key)) {
        param->value = value;
    }
}
void Config::SetString(const std::string& mode, const std::string& key, const std::string& value) {
    if (StringParam* param = StoredForWrite<StringParam>(mode, key)) {
        param->value = value;
    }
}
// Stores the index as given; one outside the options makes GetSelection return null.
void Config::SetSelection(const std::string& mode, const std::string& key, int index) {
    if (SelectionParam* param = StoredForWrite<SelectionParam>(mode, key)) {
        param->index = index;
    }
}
void Config::SetSelection(const std::string& mode, const std::string& key,
                          std::string_view option) {
    if (SelectionParam* param = StoredForWrite<SelectionParam>(mode, key)) {
        // An option that is not in the list leaves the present choice as it is.
        if (const int index = param->Find(option); index >= 0) {
            param->index = index;
        }
    }
}

// ---------------------------------------------------------------- modes and blend

bool Config::SetCameraMode(const std::string& mode) {
    // Asking for the current mode again must not restart its transition, so it counts as a
    // refusal, like an unknown mode.
    if (!Params.Contains(mode) || mode == currentMode) {
        return false;
    }
    // Listeners run before anything changes and still find the old mode current.
    TransitionStartCallback.Invoke(currentMode, mode);
    currentMode = mode;
    ModeChanged();
    transitionTime = 0.0f;
    // The new blend starts from the present values, not from the old mode's table. If a value
    // stands at 4 on its way from 2 to 6 when the mode changes again, it goes on from 4 without a
    // jump.
    CopyParams(currParams, oldParams);
    return true;
}

float Config::GetTransitionTime(const std::string& mode) const {
    // Measures the one running clock against the named mode's duration, whether or not that mode
    // is current: 0.1 seconds into the transition, a mode lasting 0.5 gives 0.2, and an unknown
    // mode gives 1.
    return TransitionShare(Transitions.Find(mode), transitionTime);
}

// The new mode starts as an independent copy of "Default", or empty if there is none. An existing
// name throws before anything is changed.
void Config::AddMode(const std::string& name) {
    if (Params.Contains(name)) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    name);
    }
    ParamMap copy;
    if (const ParamMap* defaults = Params.Find("Default")) {
        CopyParams(*defaults, copy);
    }
    Params.Add(name, std::move(copy));
    Transitions.Set(name, DefaultTransition);
}

void Config::DeleteMode(const std::string& name) {
    Params.Remove(name);
    Transitions.Remove(name);
    ModeIndex = 0;
}

void Config::Update() {
    transitionTime += engine::Time::deltaTime();
    const float t = TransitionShare(CurrentTransition(), transitionTime);
    // Listeners hear only of positions strictly between the ends. With a duration of 0.25 and
    // frames of 0.1 seconds they get 0.4 and 0.8; the third frame reaches 1 and is not reported.
    if (t > 0.0f && t < 1.0f) {
        TransitCallback.Invoke(currentMode, t);
    }
    const ParamMap* target = CurrentParams();
    if (target == nullptr || Params.Empty()) {
        return;
    }
    // The first mode's keys lead the blend. There is no early exit once t is 1, so edits to the
    // stored mode keep being read after the transition has ended.
    const ParamMap& keys = Params.At(0).second;
    // Comparing four layout numbers replaces comparing the keys on each frame. While they match
    // those of the last check, the verdict in aligned_ still holds.
    const std::uint64_t layouts[4] = {keys.Layout(), currParams.Layout(), oldParams.Layout(),
                                      target->Layout()};
    if (!std::equal(layouts, layouts + 4, alignedLayouts_)) {
        // The sizes are compared first, which also keeps At(i) within each map in the loop below.
        // One map listing "ReturnSpeed" before "MinDistance" when the others do the opposite is
        // enough to make this false.
        bool aligned = currParams.Size() == keys.Size() && oldParams.Size() == keys.Size() &&
                       target->Size() == keys.Size();
        for (std::size_t i = 0; aligned && i < keys.Size(); ++i) {
            const std::string& key = keys.At(i).first;
            aligned = currParams.At(i).first == key && oldParams.At(i).first == key &&
                      target->At(i).first == key;
        }
        std::copy(layouts, layouts + 4, alignedLayouts_);
        aligned_ = aligned;
    }
    for (std::size_t i = 0; i < keys.Size(); ++i) {
        if (aligned_) {
            // Index i means the same key in the four maps here, so no look-up is needed.
            currParams.At(i).second->Interpolate(*oldParams.At(i).second, *target->At(i).second, t);
            continue;
        }
        const std::string& key = keys.At(i).first;
        std::shared_ptr<Param>* current = SameKeyAt(currParams, i, key);
        const std::shared_ptr<Param>* old = SameKeyAt(oldParams, i, key);
        const std::shared_ptr<Param>* to = SameKeyAt(*target, i, key);
        // A key missing from one of the three maps is passed over, and its blended value, if there
        // is one, stays as it was.
        if (current != nullptr && old != nullptr && to != nullptr) {
            (*current)->Interpolate(**old, **to, t);
        }
    }
}

// ---------------------------------------------------------------- persistence

std::string Config::ResourceDir() {
    const std::filesystem::path& data = engine::Application::dataPath();
    if (data.empty()) {
        return {};
    }
    return data.string() + "/Prefabs/Managers/GameCamera/Resources/Config/";
}

std::string Config::DefaultConfigPath() const {
    // ClassName is virtual, so each derived class has its own document; for CollisionConfig the
    // path ends in "Config/CollisionConfig.json".
    const std::string dir = ResourceDir();
    return dir.empty() ? std::string() : dir + ClassName() + ".json";
}

void Config::RefreshResourceAsset() {
    // Asks for the document by class name without the ".json" ending that DefaultConfigPath adds.
    ResourceAsset = engine::Resources::LoadText(std::string(ResourceDirRel) + ClassName());
}

// Lays a document over the tables present, entry by entry: a bad entry is reported and skipped,
// the rest are taken. Modes and keys the document does not mention keep their values, so the
// built-in tables must be in place first. The blended sets are not touched here; LoadDefault fills
// them afterwards.
void Config::Deserialize(const std::string& file) {
    std::string text = Utils::IO::ReadTextFile(file).value_or(std::string());
    std::string source = file;
    // An unreadable file and an empty one are treated alike: the text asset takes over. It is
    // loaded once and kept in ResourceAsset until RefreshResourceAsset is called again.
    if (text.empty()) {
        if (ResourceAsset == nullptr) {
            RefreshResourceAsset();
        }
        if (ResourceAsset != nullptr) {
            text = ResourceAsset->text;
            source = "the asset " + std::string(ResourceDirRel) + ClassName();
        }
    }
    // Having no document at all is a normal case and passes without a warning.
    if (text.empty()) {
        return;
    }
    engine::JsonValue document;
    try {
        document = GlobalComponent::TolvaSerializier::JSONDeserializePlain(text);
    } catch (const engine::JsonParseError& error) {
        engine::Log::Warning(ClassName() + ": " + source +
                             " does not parse; the built-in values are kept. " + error.what());
        return;
    }
    if (!document.IsObject()) {
        engine::Log::Warning(ClassName() + ": " + source +
                             " is not an object of configuration modes; the built-in values "
                             "are kept");
        return;
    }
    // A document of thousands of bad entries says so in a few lines.
    constexpr int ShownRefusals = 20;
    // Counts the refusals beyond the limit too, for the closing line: 25 bad entries give 20
    // warnings and then "5 more entries refused".
    int refused = 0;
    const auto refuse = [&](const std::string& what) {
        if (++refused <= ShownRefusals) {
            engine::Log::Warning(ClassName() + ": " + source + ", " + what);
        }
    };
    const auto entry = [](const std::string& mode, const std::string& key) {
        return "mode \"" + mode + "\", key \"" + key + "\": ";
    };
    for (const auto& [name, value] : document.AsObject()) {
        if (!value.IsObject()) {
            refuse("mode \"" + name +
                   "\": not an object of parameters; the built-in values are "
                   "kept");
            continue;
        }
        for (const auto& [key, item] : value.AsObject()) {
            // "Transitions" sits among the modes in the document but holds plain seconds per mode
            // name, so its entries must be taken out before the parameter checks. A mode of that
            // name can therefore not be read.
            if (name == "Transitions") {
                if (const std::optional<float> seconds = ToFloat(item)) {
                    Transitions.Set(key, *seconds);
                } else {
                    refuse(entry(name, key) + Shown(item) +
                           " is not a finite number of seconds; the built-in time is kept");
                }
                continue;
            }
            ConfigValue kind = ConfigValue::Bool;
            // The order of the tests matters: element 0 may be looked at only after the item is
            // known to be a non-empty array.
            if (!item.IsArray() || item.AsArray().empty() || !item.AsArray()[0].IsString() ||
                !ParseKind(item.AsArray()[0].AsString(), kind)) {
                refuse(entry(name, key) + "not a parameter; the built-in value is kept");
                continue;
            }
            // Getters ask for a fixed kind, and GetFloat throws on another, so a document may not
            // change the kind of a known key. Keys taken earlier from this document count as
            // known: if one mode brings a new key as a Range, a later mode cannot bring it as a
            // Bool.
            if (const std::optional<ConfigValue> built = BuiltKind(name, key);
                built && *built != kind) {
                refuse(entry(name, key) + "a " + KindName(kind) + ", not the " + KindName(*built) +
                       " it is built as; the built-in value is kept");
                continue;
            }
            // Reads into a fresh object, so a failure halfway cannot damage the parameter already
            // in the table.
            std::shared_ptr<Param> param = MakeParam(kind);
            if (const std::string problem = param->Deserialize(item.AsArray()); !problem.empty()) {
                refuse(entry(name, key) + KindName(kind) + " " + problem +
                       "; the built-in value is kept");
                continue;
            }
            // The mode is created only now, with a good entry in hand; one whose entries are all
            // refused does not appear as an empty mode.
            ParamMap* mode = Params.Find(name);
            if (mode == nullptr) {
                Params.Add(name, ParamMap());
                mode = Params.Find(name);
            }
            mode->Set(key, std::move(param));
        }
    }
    if (refused > ShownRefusals) {
        engine::Log::Warning(ClassName() + ": " + source + ", " +
                             std::to_string(refused - ShownRefusals) + " more entries refused");
    }
    // Modes the document introduced may name just a few keys; the rest come from the first mode,
    // so that Update finds each of its keys in them.
    CompleteModes();
}

std::optional<Config::ConfigValue> Config::BuiltKind(const std::string& mode,
                                                     const std::string& key) const {
    // The mode's own parameter decides first; nullopt means the key is new everywhere and may have
    // any kind.
    if (const ParamMap* params = Params.Find(mode)) {
        if (const std::shared_ptr<Param>* param = params->Find(key)) {
            return (*param)->Type();
        }
    }
    // A mode lacking the key gets it from the first mode; one key is one kind in every mode.
    for (const auto& [name, params] : Params) {
        if (const std::shared_ptr<Param>* param = params.Find(key)) {
            return (*param)->Type();
        }
    }
    return std::nullopt;
}

// Writes the stored modes, not the blend in progress. A parameter becomes an array whose elements
// each carry a type, and the array is wrapped in a typed node of its own.
void Config::Serialize(const std::string& file) const {
    engine::JsonObject root;
    for (const auto& [mode, params] : Params) {
        engine::JsonObject members;
        for (const auto& [key, param] : params) {
            engine::JsonArray items;
            for (const engine::JsonValue& element : param->Serialize()) {
                items.push_back(TypedElement(element));
            }
            members.Add(key, Typed(engine::JsonValue(std::move(items)), "System.Object[]"));
        }
        members.Add("$type", ObjectDictionaryType);
        root.Add(mode, engine::JsonValue(std::move(members)));
    }
    // With a single mode there is nothing to switch to, so the durations are left out.
    if (Params.Size() > 1) {
        engine::JsonObject times;
        for (const auto& [mode, seconds] : Transitions) {
            times.Add(mode, Wide(seconds));
        }
        times.Add("$type", FloatDictionaryType);
        root.Add("Transitions", engine::JsonValue(std::move(times)));
    }
    root.Add("$type", ObjectDictionaryType);
    const std::string text = engine::JsonPrinter::Print(engine::JsonValue(std::move(root)));
    // An empty text is not written, so it cannot replace an existing file.
    if (!text.empty()) {
        Utils::IO::WriteTextFile(file, text);
    }
}

// ---------------------------------------------------------------- live window

bool Config::DrawParam(const std::string& mode, const std::string& key, Param& param) {
    switch (param.Type()) {
    case ConfigValue::Bool: {
        auto& p = static_cast<BoolParam&>(param);
        return Utils::GUIUtils::Toggle(key, p.value);
    }
    case ConfigValue::Range: {
        auto& p = static_cast<RangeParam&>(param);
        return Utils::GUIUtils::SliderEdit(key, p.min, p.max, p.value);
    }
    case ConfigValue::Vector3: {
        auto& p = static_cast<Vector3Param&>(param);
        return Utils::GUIUtils::Vector3(key, p.value);
    }
    case ConfigValue::Vector2: {
        auto& p = static_cast<Vector2Param&>(param);
        return Utils::GUIUtils::Vector2(key, p.value);
    }
    case ConfigValue::String: {
        auto& p = static_cast<StringParam&>(param);
        return Utils::GUIUtils::String(key, p.value);
    }
    case ConfigValue::Selection: {
        auto& p = static_cast<SelectionParam&>(param);
        return Utils::GUIUtils::Selection(key, p.value, p.index);
    }
    }
    (void)mode;
    return false;
}

void Config::OnGUI() {
    if (!enableLiveGUI) {
        return;
    }
    // The window shrinks to a screen smaller than itself.
    const float width = std::min(WindowSize.x, static_cast<float>(engine::Screen::width()));
    const float height = std::min(WindowSize.y, static_cast<float>(engine::Screen::height()));
    // WindowPos.x is the gap to the right edge: on a screen 1280 wide, a window of 400 with a gap
    // of 10 starts at 870.
    const engine::Rect area(static_cast<float>(engine::Screen::width()) - width - WindowPos.x,
                            WindowPos.y, width, height);
    // Kept so the skin can be put back at the end; otherwise the manager's skin would stay on for
    // GUI code that draws later.
    const std::shared_ptr<engine::GUISkin> previousSkin = engine::GUI::skin();
    CameraManager* manager = CameraManager::Instance();
    if (manager != nullptr && manager->GuiSkin) {
        engine::GUI::SetSkin(manager->GuiSkin);
    }
    engine::GUILayout::Window(
        0, area,
        [this](int) {
            scrolling = engine::GUILayout::BeginScrollView(scrolling);
            // "All" takes place 0, so choice n stands for the mode at n - 1; choice 2 shows only
            // Params.At(1).
            std::vector<std::string> names{"All"};
            for (const auto& [name, params] : Params) {
                names.push_back(name);
            }
            Utils::GUIUtils::Selection("Show modes", names, modeIndex);
            for (std::size_t i = 0; i < Params.Size(); ++i) {
                if (modeIndex != 0 && static_cast<std::size_t>(modeIndex) != i + 1) {
                    continue;
                }
                // Bound by reference, so the controls change the stored parameters and not copies.
                auto& [name, params] = Params.At(i);
                Utils::GUIUtils::Separator(name, 23.0f);
                for (auto& [key, param] : params) {
                    if (DrawParam(name, key, *param)) {
                        break; // the rest of this mode waits for the next pass
                    }
                }
            }
            if (Params.Size() > 1) {
                if (!showTransitions) {
                    Utils::GUIUtils::Separator("", 1.0f);
                }
                Utils::GUIUtils::Toggle("Show transitions", showTransitions);
                if (showTransitions) {
                    Utils::GUIUtils::Separator("Transitions", 23.0f);
                    for (auto& [name, seconds] : Transitions) {
                        // The slider covers 0 to 2 seconds; at 0 the mode switches at once, as
                        // TransitionShare treats it as having no duration.
                        if (Utils::GUIUtils::SliderEdit(name, 0.0f, 2.0f, seconds)) {
                            break;
                        }
                    }
                }
            }
            engine::GUILayout::EndScrollView();
        },
        "Live GUI");
    engine::GUI::SetSkin(previousSkin);
}

} // namespace Game::Character::Config
