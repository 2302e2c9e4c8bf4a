#pragma once

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/BaseProfile.h"
#include "game/core/SyncStoredData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// A fresh in-memory preference store and no registered reset stages per test; a test that
// needs to see what reached disk binds the store to a file and reopens it as a restart would.
class SaveStoreFixture : public ::testing::Test {
protected:
    SaveStoreFixture() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        SyncStoredData::ClearPlayerValues();
    }
    ~SaveStoreFixture() override {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        SyncStoredData::ClearPlayerValues();
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    // Binds the store to a file in a fresh folder (or reopens it: what a new process sees).
    void UseFile() {
        if (folder_.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "savestore-test-XXXXXX").string();
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
            folder_ = pattern;
        }
        engine::PlayerPrefs::Use(engine::PreferenceStore::Open(folder_ / "prefs"));
    }
    // The process ends without saving and starts again.
    void Restart() { UseFile(); }

    static std::string Raw(std::string_view name) {
        return engine::PlayerPrefs::GetString(BaseProfile::PreferenceKey(name));
    }
    static void SetRaw(std::string_view name, std::string_view text) {
        engine::PlayerPrefs::SetString(BaseProfile::PreferenceKey(name), text);
    }

    engine::LogCapture log_;

private:
    std::filesystem::path folder_;
};
