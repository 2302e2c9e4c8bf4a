#pragma once

#include "engine/prefs/PrefsFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A map of strings, 32-bit integers and floats by key, optionally bound to one file.
// Setters change memory only; Save writes the whole map atomically (temporary file, fsync,
// rename, fsync of the folder), so a crash leaves the old or the new file, never a torn one.
// A get of a missing key, or of a key stored with another type, returns the default.
// Every method may be called from any thread.
class PreferenceStore {
public:
    [[nodiscard]] static std::unique_ptr<PreferenceStore> InMemory();
    // Loads the file when it exists. A damaged or unreadable file is logged, kept under
    // "<name>.damaged" (numbered if taken) and the store starts empty.
    [[nodiscard]] static std::unique_ptr<PreferenceStore> Open(std::filesystem::path file);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    ~PreferenceStore();

    void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, std::int32_t value);
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.f) const;

    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed since the last successful save. True when the
    // file holds the store's contents afterwards (always true in memory); on failure logs an
    // error, keeps memory as it is and tries again at the next Save.
    bool Save();

    // Every key, sorted.
    [[nodiscard]] std::vector<std::string> Keys() const;
    // The bound file; empty for an in-memory store.
    [[nodiscard]] const std::filesystem::path& File() const { return file_; }

    // Test seam: the next Save writes only the first `bytes` bytes of the temporary file and
    // stops as if the process died there, before the rename. It returns false.
    void SimulateCrashOnNextSave(std::size_t bytes);

private:
    explicit PreferenceStore(std::filesystem::path file);

    void Load();
    // Moves the unusable file out of the way; false (and saving held back) when that fails.
    bool SetAside(const std::string& why);
    void Store(std::string_view key, PreferenceValue value);
    template <typename T> T Get(std::string_view key, T defaultValue) const;
    bool Write(const std::string& text, std::optional<std::size_t> crashAfter);

    const std::filesystem::path file_;

    mutable std::mutex mutex_; // guards the fields below
    PreferenceMap values_;
    std::uint64_t revision_ = 0;
    std::uint64_t savedRevision_ = 0;
    std::optional<std::size_t> crashAfter_;
    // An unusable file is still in place: saving over it would destroy it.
    bool fileBlocked_ = false;

    std::mutex saveMutex_; // one writer of the temporary file at a time
};

} // namespace engine
