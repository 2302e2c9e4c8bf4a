#pragma once

#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/ValueConverter.h"
#include "game/core/TolvaSerializier.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The save store: every saved value of the game is JSON text (with its type) in the
// preference store under "v1_3_" + its name. A store is flushed at once; reads come in three
// strengths: ResolveValue (with a default it also stores when the key is missing),
// ResolveValueWitoutDefault (logs and yields the empty value) and GetValue (throws
// NullValueStoredExeption). No read writes over a stored text: a text that does not read
// stays, byte for byte, until the game stores another value under that key. A store of the
// very value such a read handed out (what a save-all writes back for a value the game never
// touched) leaves the text as it is. Arrays are a length key plus one key per element.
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

    // Skipped while the key holds a text that did not read and `value` is what that read
    // handed out: the game has not changed the value.
    template <class T> static void StoreValue(const T& value, std::string_view key) {
        StoreText(key, Text(value));
    }

    // A missing key gets the default stored under it. Any other text that does not read as a
    // T is left as it is, logged once, and the default returned: only a store of another
    // value replaces it.
    template <class T>
    [[nodiscard]] static T ResolveValue(std::string_view key, const T& defaultValue) {
        Outcome<T> read = Read<T>(key);
        switch (read.status) {
        case Status::Value:
            return std::move(*read.value);
        case Status::Missing:
            StoreValue(defaultValue, key);
            return defaultValue;
        case Status::Null:
            KeepUnread(key, Text(defaultValue));
            return defaultValue;
        default:
            LogReadFailure(key, read.problem);
            KeepUnread(key, Text(defaultValue));
            return defaultValue;
        }
    }

    // ResolveValue for a value read on the frame path: its text is read again only once the
    // preference store has changed (any key stored or deleted, another store made current).
    template <class T> class KeptValue {
    public:
        KeptValue(std::string_view key, T defaultValue)
            : key_(key), default_(std::move(defaultValue)) {}

        [[nodiscard]] const T& Resolve() {
            if (!read_ || *read_ != engine::PlayerPrefs::Current().version()) {
                value_ = ResolveValue<T>(key_, default_);
                // After the read: a missing key has just been stored with the default.
                read_ = engine::PlayerPrefs::Current().version();
            }
            return value_;
        }

    private:
        std::string key_;
        T default_;
        T value_{};
        std::optional<engine::PreferenceStore::Version> read_;
    };

    // The empty value (null, zero, false) for a missing, unreadable or null text; a
    // conversion error reaches the caller. Stores nothing.
    template <class T> [[nodiscard]] static T ResolveValueWitoutDefault(std::string_view key) {
        Outcome<T> read = Read<T>(key);
        switch (read.status) {
        case Status::Value:
            return std::move(*read.value);
        case Status::Missing:
            LogLoadError(key);
            return T{};
        case Status::Unreadable:
            LogLoadError(key);
            KeepUnread(key, Text(T{}));
            return T{};
        case Status::Null:
            KeepUnread(key, Text(T{}));
            return T{};
        case Status::NotConvertible:
            std::rethrow_exception(read.error);
        default:
            LogReadFailure(key, read.problem);
            KeepUnread(key, Text(T{}));
            return T{};
        }
    }

    // Throws NullValueStoredExeption for a missing, unreadable or null text; a conversion
    // error reaches the caller, a stored object of another kind throws
    // std::invalid_argument. Stores nothing.
    template <class T> [[nodiscard]] static T GetValue(std::string_view key) {
        Outcome<T> read = Read<T>(key);
        switch (read.status) {
        case Status::Value:
            return std::move(*read.value);
        case Status::NotConvertible:
            std::rethrow_exception(read.error);
        case Status::WrongKind:
            throw std::invalid_argument("BaseProfile: the value under " + PreferenceKey(key) +
                                        " is not a " + engine::Reflection::Of<T>().Name());
        case Status::Unbuilt:
            LogReadFailure(key, read.problem);
            throw NullValueStoredExeption();
        default:
            throw NullValueStoredExeption();
        }
    }

    // Converts a number, flag, text or enumeration value to T: identity when it already is a
    // T; between numeric kinds with a range check (std::out_of_range), a fractional number
    // rounding half to even into an integer kind; an impossible conversion throws
    // std::invalid_argument.
    template <class T> [[nodiscard]] static T To(const engine::Boxed& value) {
        return engine::ValueConverter::To<T>(value);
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
        const bool trusted = FitsStore(count);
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

    // A stored length that cannot be the length of what is stored (negative, or more than
    // the store holds) is taken as damage: the element goes after the ones stored from 0.
    template <class T> static void StoreLastElementOfArray(const T& value, std::string_view key) {
        const int count = AppendIndex(key);
        StoreValue<int>(count + 1, LengthName(key));
        StoreValue<T>(value, ElementName(key, static_cast<std::size_t>(count)));
    }

    // Deletes the elements below the stored length (only those that exist, however long the
    // length claims the array to be), then stores length 0.
    template <class T> static void ClearArray(std::string_view key) {
        const int count = ResolveValue<int>(LengthName(key), 0);
        if (count != 0) {
            DeleteElements(key, count);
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
    // Array lengths up to this are taken as they are without counting the store.
    static constexpr int SmallArrayLength = 1024;

    enum class Status : std::uint8_t {
        Value,          // read as the type asked for
        Missing,        // no such key
        Null,           // the text null
        Unreadable,     // empty or malformed text
        Unbuilt,        // the text parsed but its value could not be built
        NotConvertible, // a number, flag or text that does not convert to the type
        WrongKind,      // a stored object of another kind
    };
    // The value under a key as far as it got, before any type was asked for.
    struct Stored {
        Status status = Status::Value;
        engine::Boxed value;
        std::string problem;
    };
    template <class T> struct Outcome {
        Status status = Status::Value;
        std::optional<T> value;
        std::string problem;      // why it did not read, for the log
        std::exception_ptr error; // the conversion error, for NotConvertible
    };

    // The one read path of the three strengths.
    template <class T> [[nodiscard]] static Outcome<T> Read(std::string_view key) {
        (void)engine::Reflection::Of<T>(); // known by name before its text is read
        Stored stored = Load(key);
        Outcome<T> out;
        out.status = stored.status;
        out.problem = std::move(stored.problem);
        if (stored.status != Status::Value) {
            return out;
        }
        if (engine::ValueConverter::IsConvertible(stored.value)) {
            try {
                out.value = engine::ValueConverter::To<T>(stored.value);
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception& error) {
                out.status = Status::NotConvertible;
                out.problem = error.what();
                out.error = std::current_exception();
            }
            return out;
        }
        out.value = engine::ValueConverter::Unbox<T>(stored.value);
        if (!out.value) {
            out.status = Status::WrongKind;
            out.problem =
                stored.value.Type()->Name() + " is not a " + engine::Reflection::Of<T>().Name();
        }
        return out;
    }

    template <class T> [[nodiscard]] static std::string Text(const T& value) {
        return Game::GlobalComponent::TolvaSerializier::JSONSerialize(engine::Boxed::From(value));
    }
    // Writes the text unless the key is kept (see KeepUnread) and `text` is its stand-in.
    static void StoreText(std::string_view key, const std::string& text);
    // Remembers that the text now under the key did not read and that `standIn` (stored
    // text) was handed out in its place; until that text changes, a store of the stand-in
    // keeps it.
    static void KeepUnread(std::string_view key, std::string standIn);
    // Parses and builds the text under the key; std::bad_alloc is passed on, never taken for
    // a damaged text.
    [[nodiscard]] static Stored Load(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Flush();
    // The index the next appended element goes to.
    [[nodiscard]] static int AppendIndex(std::string_view key);
    static void DeleteElements(std::string_view key, int count);
    // Whether `count` elements could all be in the store.
    [[nodiscard]] static bool FitsStore(int count);
    // Once per key and text, until the key is written.
    static void LogReadFailure(std::string_view key, std::string_view problem);
    static void LogLoadError(std::string_view key);
    static void LogHugeArray(std::string_view key, int count);
    [[nodiscard]] static std::string LengthName(std::string_view key) {
        return std::string(key) + std::string(ArrayLengthInteline);
    }
    [[nodiscard]] static std::string ElementName(std::string_view key, std::size_t index) {
        return std::string(key) + std::to_string(index);
    }
};
