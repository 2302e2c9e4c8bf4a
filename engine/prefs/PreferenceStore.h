#pragma once

#include "engine/prefs/PrefsFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Another process holds the lock of the file's folder: nothing was read or written.
class PreferenceFolderInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A map of strings, 32-bit integers and floats by key, optionally bound to one file.
// Setters change memory only; Save writes the whole map atomically (a temporary file of its
// own, fsync, rename, fsync of the folder), so a crash leaves the old or the new file, never
// a torn one. A file-backed store holds an exclusive lock on its folder ("<name>.lock")
// while it lives, so a second process cannot write the same file; stores of one process
// share the lock. A get of a missing key, or of a key stored with another type, returns the
// default. Every method may be called from any thread.
class PreferenceStore {
public:
    // Larger files are not read: they are set aside as damaged.
    static constexpr std::uint64_t MaxFileBytes = 64u << 20;

    // The file calls of loading; tests replace them to make reads fail. Each returns 0 on
    // success or the errno of the failure.
    class FileAccess {
    public:
        virtual ~FileAccess() = default;
        // Opens for reading without blocking (a FIFO must not hang the start).
        virtual int Open(const std::filesystem::path& file, int& fd);
        // `got` is 0 at the end of the file.
        virtual int Read(int fd, char* buffer, std::size_t size, std::size_t& got);
        [[nodiscard]] static FileAccess& System();
    };

    [[nodiscard]] static std::unique_ptr<PreferenceStore> InMemory();
    // Locks the folder (throws PreferenceFolderInUse when another process holds it), removes
    // temporary files that a crashed save left, and loads the file when it exists.
    // - A file that was read and does not decode, or is larger than MaxFileBytes, is logged,
    //   kept under "<name>.damaged" (numbered if taken) and the store starts empty.
    // - A file that cannot be read (or is not a regular file) is logged and left in place;
    //   the store starts empty and refuses to save over it for its whole life.
    // - When the folder cannot be locked for another reason, the file is read but never
    //   written or moved.
    [[nodiscard]] static std::unique_ptr<PreferenceStore>
    Open(std::filesystem::path file, FileAccess& access = FileAccess::System());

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
    // file holds the store's contents afterwards (always true in memory). A failed write
    // logs an error, keeps memory as it is and is tried again at the next Save; a store that
    // refuses to write (see Open) logs why once and returns false.
    bool Save();

    // Every key, sorted.
    [[nodiscard]] std::vector<std::string> Keys() const;

    // Changes whenever a key is set to another value or deleted, and no two stores share one:
    // a reader may keep what it made of a value for as long as the version stays the same.
    struct Version {
        std::uint64_t store = 0;
        std::uint64_t revision = 0;
        friend bool operator==(const Version&, const Version&) = default;
    };
    [[nodiscard]] Version version() const;
    // The bound file; empty for an in-memory store.
    [[nodiscard]] const std::filesystem::path& File() const { return file_; }

    // Test seam: the next Save writes only the first `bytes` bytes of the temporary file and
    // stops as if the process died there, before the rename. It returns false.
    void SimulateCrashOnNextSave(std::size_t bytes);

private:
    class FolderLock;
    struct ReleaseLock {
        void operator()(FolderLock* lock) const;
    };

    explicit PreferenceStore(std::filesystem::path file);

    void Load(FileAccess& access);
    // Moves the unusable file out of the way; false (and saving held back) when that fails.
    bool SetAside(const std::string& why);
    void RefuseWrites(std::string why);
    void Store(std::string_view key, PreferenceValue value);
    template <typename T> T Get(std::string_view key, T defaultValue) const;
    bool Write(const std::string& text, std::optional<std::size_t> crashAfter);

    const std::filesystem::path file_;
    const std::uint64_t serial_; // this store's number among all made in the process
    // Null in memory, or when the folder could not be locked.
    std::unique_ptr<FolderLock, ReleaseLock> lock_;

    mutable std::mutex mutex_; // guards the fields below
    PreferenceMap values_;
    std::uint64_t revision_ = 0;
    std::uint64_t savedRevision_ = 0;
    std::optional<std::size_t> crashAfter_;
    // A damaged file is still in place because moving it failed: saving would destroy it.
    bool damagedInPlace_ = false;
    // Why the file is never written by this store; empty when it may be.
    std::string writeRefusal_;
    bool refusalLogged_ = false;

    std::mutex saveMutex_; // one save at a time
};

} // namespace engine
