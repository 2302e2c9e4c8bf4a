#pragma once

#include "engine/core/Reflection.h"
#include "game/core/TolvaSerializier.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The save store: every saved value of the game is JSON text (with its type) in the
// preference store under "v1_3_" + its name. A store is flushed at once; reads come in three
// strengths: ResolveValue (with a default it also stores when the key is missing or
// unreadable), ResolveValueWitoutDefault (logs and yields the empty value) and GetValue
// (throws NullValueStoredExeption). Arrays are a length key plus one key per element.
//
// Class values are read either as T (a copy) or as std::shared_ptr<T> (null when empty).
class BaseProfile {
public:
    static constexpr std::string_view SerializationPrefix = "v1_3_";
    static constexpr std::string_view ArrayLengthInteline = "Length";

    class NullValueStoredExeption : public std::exception {
    public:
        [[nodiscard]] const char* what() const noexcept override {
            return "Exception of type 'BaseProfile+NullValueStoredExeption' was thrown.";
        }
    };

    // The parts of the progress reset owned by other subsystems, in the order it runs them.
    // The first three are name lists whose keys are deleted; the others are clear steps.
    enum class ResetStage : std::uint8_t {
        StatsNames,         // member names of StatsList
        WeaponNames,        // member names of WeaponNameList
        QwestNames,         // member names of QwestProfileList
        CompletedTrainings, // TrainingManager::ClearCompletedTrainingsInfo
        BoughtItems,        // ShopManager::ClearBI(false)
        Loadout,            // PlayerStoreProfile::ClearLoadout
        PlayerRelations,    // FactionsManager::ClearPlayerRelations
        PlayerInfo,         // PlayerInfoManager::ClearPlayerInfo
        Statistics,         // StatisticsManager::ClearStatistics, when an instance exists
    };
    static constexpr int ResetStageCount = 9;

    // Holds back the flush of every store and deletion until the outermost batch ends, so a
    // group of changes reaches disk together or not at all.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

    template <class T> static void StoreValue(const T& value, std::string_view key) {
        StoreText(key, Game::GlobalComponent::TolvaSerializier::JSONSerialize(
                           engine::Boxed::From(value)));
    }

    template <class T>
    [[nodiscard]] static T ResolveValue(std::string_view key, const T& defaultValue) {
        (void)engine::Reflection::Of<T>(); // known by name before its text is read
        engine::Boxed obj;
        bool built = true;
        try {
            obj = Deserialize(key, built);
            if (IsConvertible(obj)) {
                return To<T>(obj);
            }
        } catch (const std::exception&) {
            StoreValue(defaultValue, key);
            return defaultValue;
        }
        if (!built) {
            // Readable text naming a type this program does not know: not damage, keep it.
            LogUnbuilt(key);
            return defaultValue;
        }
        if (obj.IsNull()) {
            StoreValue(defaultValue, key);
            return defaultValue;
        }
        if (std::optional<T> value = Cast<T>(obj)) {
            return std::move(*value);
        }
        // An object of another kind: keep it, it may be someone's progress.
        LogWrongKind(key);
        return defaultValue;
    }

    template <class T> [[nodiscard]] static T ResolveValueWitoutDefault(std::string_view key) {
        (void)engine::Reflection::Of<T>();
        engine::Boxed obj;
        bool built = true;
        try {
            obj = Deserialize(key, built);
        } catch (const std::exception&) {
            LogLoadError(key);
        }
        if (!built) {
            LogUnbuilt(key);
        }
        if (obj.IsNull()) {
            return T{};
        }
        if (IsConvertible(obj)) {
            return To<T>(obj);
        }
        if (std::optional<T> value = Cast<T>(obj)) {
            return std::move(*value);
        }
        LogWrongKind(key);
        return T{};
    }

    template <class T> [[nodiscard]] static T GetValue(std::string_view key) {
        (void)engine::Reflection::Of<T>();
        engine::Boxed obj;
        bool built = true;
        try {
            obj = Deserialize(key, built);
        } catch (const std::exception&) {
            throw NullValueStoredExeption();
        }
        if (!built) {
            LogUnbuilt(key);
        }
        if (obj.IsNull()) {
            throw NullValueStoredExeption();
        }
        if (IsConvertible(obj)) {
            return To<T>(obj);
        }
        if (std::optional<T> value = Cast<T>(obj)) {
            return std::move(*value);
        }
        throw std::invalid_argument("BaseProfile: the value under " + PreferenceKey(key) +
                                    " is not a " + engine::Reflection::Of<T>().Name());
    }

    // Converts a number, flag, text or enumeration value to T: identity when it already is a
    // T; between numeric kinds with a range check (std::out_of_range), a fractional number
    // rounding half to even into an integer kind; an impossible conversion throws
    // std::invalid_argument.
    template <class T> [[nodiscard]] static T To(const engine::Boxed& value) {
        if constexpr (engine::detail::IsOptional<T>::value) {
            if (value.IsNull()) {
                return T{};
            }
            return T(To<typename T::value_type>(value));
        } else if constexpr (std::is_same_v<T, engine::Boxed>) {
            return value;
        } else {
            using C = engine::detail::Canonical<T>;
            const engine::Boxed converted = Convert(value, engine::Reflection::Of<C>());
            return static_cast<T>(*converted.As<C>());
        }
    }

    template <class T> static void StoreArray(const std::vector<T>& values, std::string_view key) {
        StoreValue<int>(static_cast<int>(values.size()), LengthName(key));
        for (std::size_t i = 0; i < values.size(); ++i) {
            StoreValue<T>(values[i], ElementName(key, i));
        }
    }

    // nullopt for a stored length of 0 (or none stored, which creates the length key with
    // 0); an empty array for a negative length.
    template <class T>
    [[nodiscard]] static std::optional<std::vector<T>> ResolveArray(std::string_view key) {
        const int count = ResolveValue<int>(LengthName(key), 0);
        if (count == 0) {
            return std::nullopt;
        }
        std::vector<T> list;
        const bool trusted = count <= MaxArrayLength;
        if (!trusted) {
            LogHugeArray(key, count);
        }
        for (int i = 0; i < count; ++i) {
            // A corrupt huge length reads only the elements that exist.
            if (!trusted && !HasKey(ElementName(key, static_cast<std::size_t>(i)))) {
                break;
            }
            list.push_back(
                ResolveValueWitoutDefault<T>(ElementName(key, static_cast<std::size_t>(i))));
        }
        return list;
    }

    template <class T> static void StoreLastElementOfArray(const T& value, std::string_view key) {
        const int count = ResolveValue<int>(LengthName(key), 0);
        StoreValue<int>(count + 1, LengthName(key));
        StoreValue<T>(value, ElementName(key, static_cast<std::size_t>(count)));
    }

    template <class T> static void ClearArray(std::string_view key) {
        const int count = ResolveValue<int>(LengthName(key), 0);
        if (count != 0) {
            for (int i = 0; i < count; ++i) {
                DeleteKey(ElementName(key, static_cast<std::size_t>(i)));
            }
            StoreValue<int>(0, LengthName(key));
        }
    }

    static void ClearValue(std::string_view key);
    [[nodiscard]] static bool HasKey(std::string_view key);
    // Deletes every preference, the raw ones and the device settings too.
    static void ClearProfile();
    // The progress reset: deletes the progress names, runs the registered clear steps, keeps
    // the SystemSettingsList keys, the raw preferences and every other key.
    static void ClearBaseProfileWithoutSystemSettings();

    // Registered once by the subsystem that owns the stage; a later call replaces it.
    static void SetResetNames(ResetStage stage, std::vector<std::string> names);
    static void SetResetStep(ResetStage stage, std::function<void()> step);
    [[nodiscard]] static const std::vector<std::string>& ResetNames(ResetStage stage);
    // Forgets every registered stage (test fixtures).
    static void ClearResetStages();

    // Stored as a 64-bit float, read back narrowed.
    [[nodiscard]] static float SoundVolume();
    static void SetSoundVolume(float value);
    [[nodiscard]] static float MusicVolume();
    static void SetMusicVolume(float value);
    [[nodiscard]] static bool SkipTraining();
    static void SetSkipTraining(bool value);

    [[nodiscard]] static std::string PreferenceKey(std::string_view key);
    // Flushes the preference store now, or at the end of the current SaveBatch; for raw
    // preferences written beside the store.
    static void Save();

private:
    // A stored length above this is taken for damage, not for an array.
    static constexpr int MaxArrayLength = 1 << 20;

    static void StoreText(std::string_view key, const std::string& text);
    // The value under the key; throws when the text is empty or does not parse. `built` is
    // false when the text parsed but its value could not be built.
    static engine::Boxed Deserialize(std::string_view key, bool& built);
    static void DeleteKey(std::string_view key);
    static void Flush();
    [[nodiscard]] static bool IsConvertible(const engine::Boxed& value);
    [[nodiscard]] static engine::Boxed Convert(const engine::Boxed& value,
                                               const engine::TypeInfo& target);
    static void LogLoadError(std::string_view key);
    static void LogWrongKind(std::string_view key);
    static void LogUnbuilt(std::string_view key);
    static void LogHugeArray(std::string_view key, int count);
    [[nodiscard]] static std::string LengthName(std::string_view key) {
        return std::string(key) + std::string(ArrayLengthInteline);
    }
    [[nodiscard]] static std::string ElementName(std::string_view key, std::size_t index) {
        return std::string(key) + std::to_string(index);
    }

    // The stored object as T, when it is one (or derives from one, for pointers).
    template <class T> [[nodiscard]] static std::optional<T> Cast(const engine::Boxed& obj) {
        if constexpr (std::is_same_v<T, engine::Boxed>) {
            return obj;
        } else if constexpr (engine::detail::IsSharedPtr<T>::value) {
            T pointer;
            if (engine::Reflection::Of<T>().Store(&pointer, obj)) {
                return pointer;
            }
            return std::nullopt;
        } else if constexpr (engine::detail::IsOptional<T>::value) {
            if (auto inner = Cast<typename T::value_type>(obj)) {
                return T(std::move(*inner));
            }
            return std::nullopt;
        } else if constexpr (std::is_copy_constructible_v<T>) {
            if (const auto* value = obj.As<engine::detail::Canonical<T>>()) {
                return static_cast<T>(*value);
            }
            return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
};
