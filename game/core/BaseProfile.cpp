#include "game/core/BaseProfile.h"

#include "engine/core/Log.h"
#include "engine/core/TextCompare.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SystemSettingsList.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

using engine::Boxed;
using engine::PlayerPrefs;
using engine::Trim;
using engine::TypeInfo;
using engine::TypeKind;

namespace {

struct ResetRegistry {
    std::array<std::vector<std::string>, BaseProfile::ResetStageCount> names;
    std::array<std::function<void()>, BaseProfile::ResetStageCount> steps;
};

ResetRegistry& Resets() {
    static ResetRegistry registry;
    return registry;
}

int batchDepth = 0;
bool flushPending = false;

std::size_t StageIndex(BaseProfile::ResetStage stage) {
    return static_cast<std::size_t>(stage);
}

bool IsSystemSetting(std::string_view name) {
    return engine::EnumParse<Game::GlobalComponent::SystemSettingsList>(name).has_value();
}

[[noreturn]] void CannotConvert(const TypeInfo& source, const TypeInfo& target) {
    throw std::invalid_argument("Invalid cast from '" + source.Name() + "' to '" + target.Name() +
                                "'.");
}

[[noreturn]] void TooLarge(const TypeInfo& target) {
    throw std::out_of_range("Value was either too large or too small for " + target.Name() + ".");
}

// A value in a wide form every numeric conversion starts from.
struct Number {
    bool isFloat = false;
    bool isUnsigned = false;
    std::int64_t whole = 0;
    std::uint64_t unsignedWhole = 0;
    double real = 0;
};

Number NumberFrom(const Boxed& value) {
    const TypeInfo& source = *value.Type();
    const void* object = value.Address();
    Number number;
    switch (source.Kind()) {
    case TypeKind::Bool:
        number.whole = source.BoolValue(object) ? 1 : 0;
        break;
    case TypeKind::Integer:
        if (source.IsSigned()) {
            number.whole = source.SignedValue(object);
        } else {
            number.isUnsigned = true;
            number.unsignedWhole = source.UnsignedValue(object);
        }
        break;
    case TypeKind::Enum:
        number.whole = source.EnumValue(object);
        break;
    case TypeKind::Float:
        number.isFloat = true;
        number.real = source.FloatValue(object);
        break;
    case TypeKind::String: {
        // Invariant culture: sign, digits, decimal point, exponent.
        std::string_view text = Trim(TypeInfo::StringValue(object));
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
        }
        const char* end = text.data() + text.size();
        if (auto [p, e] = std::from_chars(text.data(), end, number.whole);
            e == std::errc() && p == end && !text.empty()) {
            break;
        }
        number.isFloat = true;
        if (auto [p, e] = std::from_chars(text.data(), end, number.real);
            e == std::errc() && p == end && !text.empty()) {
            break;
        }
        throw std::invalid_argument("Input string was not in a correct format.");
    }
    default:
        throw std::invalid_argument("Invalid cast from '" + source.Name() + "'.");
    }
    return number;
}

void StoreInteger(const Number& number, const TypeInfo& target, void* object) {
    bool stored = false;
    if (number.isFloat) {
        const double rounded = std::nearbyint(number.real);
        if (std::isfinite(rounded)) {
            if (target.IsSigned()) {
                stored = rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0 &&
                         target.SetSigned(object, static_cast<std::int64_t>(rounded));
            } else {
                stored = rounded >= 0 && rounded < 18446744073709551616.0 &&
                         target.SetUnsigned(object, static_cast<std::uint64_t>(rounded));
            }
        }
    } else if (number.isUnsigned) {
        stored = target.SetUnsigned(object, number.unsignedWhole);
    } else if (target.IsSigned() || number.whole >= 0) {
        stored = target.IsSigned()
                     ? target.SetSigned(object, number.whole)
                     : target.SetUnsigned(object, static_cast<std::uint64_t>(number.whole));
    }
    if (!stored) {
        TooLarge(target);
    }
}

double RealOf(const Number& number) {
    if (number.isFloat) {
        return number.real;
    }
    return number.isUnsigned ? static_cast<double>(number.unsignedWhole)
                             : static_cast<double>(number.whole);
}

} // namespace

BaseProfile::SaveBatch::SaveBatch() {
    ++batchDepth;
}

BaseProfile::SaveBatch::~SaveBatch() {
    if (--batchDepth == 0 && flushPending) {
        flushPending = false;
        PlayerPrefs::Save();
    }
}

std::string BaseProfile::PreferenceKey(std::string_view key) {
    return std::string(SerializationPrefix) + std::string(key);
}

void BaseProfile::Flush() {
    if (batchDepth > 0) {
        flushPending = true;
        return;
    }
    PlayerPrefs::Save();
}

void BaseProfile::Save() {
    Flush();
}

void BaseProfile::StoreText(std::string_view key, const std::string& text) {
    PlayerPrefs::SetString(PreferenceKey(key), text);
    Flush();
}

void BaseProfile::DeleteKey(std::string_view key) {
    PlayerPrefs::DeleteKey(PreferenceKey(key));
}

Boxed BaseProfile::Deserialize(std::string_view key, bool& built) {
    Boxed value;
    built = Game::GlobalComponent::TolvaSerializier::DeserializeInto(
        PlayerPrefs::GetString(PreferenceKey(key)), engine::Reflection::Of<Boxed>(), &value);
    return value;
}

void BaseProfile::ClearValue(std::string_view key) {
    DeleteKey(key);
    // Flushed, unlike a bare deletion, so a crash cannot bring the value back half-way
    // through a reset.
    Flush();
}

bool BaseProfile::HasKey(std::string_view key) {
    return PlayerPrefs::HasKey(PreferenceKey(key));
}

void BaseProfile::ClearProfile() {
    PlayerPrefs::DeleteAll();
    Flush();
}

void BaseProfile::ClearBaseProfileWithoutSystemSettings() {
    // One flush at the end: the reset reaches disk whole or not at all.
    SaveBatch batch;
    ResetRegistry& registry = Resets();
    for (ResetStage stage :
         {ResetStage::StatsNames, ResetStage::WeaponNames, ResetStage::QwestNames}) {
        for (const std::string& name : registry.names[StageIndex(stage)]) {
            if (!IsSystemSetting(name)) {
                ClearValue(name);
            }
        }
    }
    ClearValue("SkipTraining");
    for (int stage = static_cast<int>(ResetStage::CompletedTrainings); stage < ResetStageCount;
         ++stage) {
        if (const auto& step = registry.steps[static_cast<std::size_t>(stage)]) {
            step();
        }
    }
}

void BaseProfile::SetResetNames(ResetStage stage, std::vector<std::string> names) {
    Resets().names[StageIndex(stage)] = std::move(names);
}

void BaseProfile::SetResetStep(ResetStage stage, std::function<void()> step) {
    Resets().steps[StageIndex(stage)] = std::move(step);
}

const std::vector<std::string>& BaseProfile::ResetNames(ResetStage stage) {
    return Resets().names[StageIndex(stage)];
}

void BaseProfile::ClearResetStages() {
    Resets() = ResetRegistry();
}

float BaseProfile::SoundVolume() {
    return static_cast<float>(ResolveValue<double>("SoundVolume", 1.0));
}

void BaseProfile::SetSoundVolume(float value) {
    StoreValue<double>(static_cast<double>(value), "SoundVolume");
}

float BaseProfile::MusicVolume() {
    return ResolveValue<float>("MusicVolume", 1.0f);
}

void BaseProfile::SetMusicVolume(float value) {
    StoreValue<float>(value, "MusicVolume");
}

bool BaseProfile::SkipTraining() {
    return ResolveValue<bool>("SkipTraining", false);
}

void BaseProfile::SetSkipTraining(bool value) {
    StoreValue<bool>(value, "SkipTraining");
}

bool BaseProfile::IsConvertible(const Boxed& value) {
    if (value.IsNull()) {
        return false;
    }
    switch (value.Type()->Kind()) {
    case TypeKind::Bool:
    case TypeKind::Integer:
    case TypeKind::Float:
    case TypeKind::String:
    case TypeKind::Enum:
        return true;
    default:
        return false;
    }
}

Boxed BaseProfile::Convert(const Boxed& value, const TypeInfo& target) {
    if (value.IsNull()) {
        throw std::invalid_argument("Null object cannot be converted to a value type.");
    }
    const TypeInfo& source = *value.Type();
    if (&source == &target) {
        return value;
    }
    std::shared_ptr<void> object = target.Create();
    if (object == nullptr) {
        CannotConvert(source, target);
    }
    switch (target.Kind()) {
    case TypeKind::Integer:
        StoreInteger(NumberFrom(value), target, object.get());
        break;
    case TypeKind::Float:
        target.SetFloat(object.get(), RealOf(NumberFrom(value)));
        break;
    case TypeKind::Bool:
        if (source.Kind() == TypeKind::String) {
            const std::string_view text = Trim(TypeInfo::StringValue(value.Address()));
            if (engine::EqualsIgnoreCase(text, "true")) {
                target.SetBool(object.get(), true);
            } else if (engine::EqualsIgnoreCase(text, "false")) {
                target.SetBool(object.get(), false);
            } else {
                throw std::invalid_argument("String was not recognized as a valid Boolean.");
            }
        } else if (source.Kind() == TypeKind::Enum) {
            CannotConvert(source, target);
        } else {
            target.SetBool(object.get(), RealOf(NumberFrom(value)) != 0);
        }
        break;
    case TypeKind::String: {
        const void* from = value.Address();
        std::string text;
        switch (source.Kind()) {
        case TypeKind::Bool:
            text = source.BoolValue(from) ? "True" : "False";
            break;
        case TypeKind::Integer:
            text = source.IsSigned() ? std::to_string(source.SignedValue(from))
                                     : std::to_string(source.UnsignedValue(from));
            break;
        case TypeKind::Float: {
            char buffer[32];
            const auto written =
                source.Size() == 4
                    ? std::to_chars(buffer, buffer + sizeof buffer,
                                    static_cast<float>(source.FloatValue(from)))
                    : std::to_chars(buffer, buffer + sizeof buffer, source.FloatValue(from));
            text.assign(buffer, written.ptr);
            break;
        }
        case TypeKind::Enum: {
            const engine::EnumMember* member = source.FindMember(source.EnumValue(from));
            text = member != nullptr ? member->name : std::to_string(source.EnumValue(from));
            break;
        }
        default:
            CannotConvert(source, target);
        }
        TypeInfo::SetString(object.get(), std::move(text));
        break;
    }
    case TypeKind::Enum: {
        if (source.Kind() != TypeKind::Integer) {
            CannotConvert(source, target);
        }
        const Number number = NumberFrom(value);
        if (number.isUnsigned || !target.SetEnumValue(object.get(), number.whole)) {
            TooLarge(target);
        }
        break;
    }
    default:
        CannotConvert(source, target);
    }
    return Boxed(&target, std::move(object));
}

void BaseProfile::LogLoadError(std::string_view key) {
    engine::Log::Info("BaseProfile: Error loading value with key = " + PreferenceKey(key));
}

void BaseProfile::LogWrongKind(std::string_view key) {
    engine::Log::Warning("BaseProfile: the value under " + PreferenceKey(key) +
                         " is of another kind than asked for; it is left as stored");
}

void BaseProfile::LogUnbuilt(std::string_view key) {
    engine::Log::Error("BaseProfile: the value under " + PreferenceKey(key) +
                       " names a type that is not registered; it is left as stored");
}

void BaseProfile::LogHugeArray(std::string_view key, int count) {
    engine::Log::Error("BaseProfile: array " + PreferenceKey(key) + " claims " +
                       std::to_string(count) + " elements; only the stored ones are read");
}
