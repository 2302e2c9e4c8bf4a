#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The game's door to the current preference store. Until the executable installs the
// file-backed store with Use, a fresh in-memory store is current.
class PlayerPrefs {
public:
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static std::string GetString(std::string_view key,
                                               std::string_view defaultValue = "");
    static void SetInt(std::string_view key, std::int32_t value);
    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.f);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();

    // Makes `store` current (null installs a fresh in-memory store). Not saved on the way out:
    // whoever replaces a file-backed store saves it first if wanted.
    static void Use(std::unique_ptr<PreferenceStore> store);
    // Valid until the next Use or Reset.
    [[nodiscard]] static PreferenceStore& Current();
    // A fresh in-memory store; test fixtures call it. The fill set by SetResetFill then writes
    // into it.
    static void Reset();
    // What every later Reset writes into its fresh store (none: an empty store), so a test
    // program can give all its tests one saved state to start from.
    static void SetResetFill(std::function<void()> fill);
};

} // namespace engine
