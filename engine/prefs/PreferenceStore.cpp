/*
 * Keeps typed preferences in a map and, when the store has a file, loads them once at opening and
 * writes them back whole on Save. Loading first takes a lock file shared by the stores of this
 * process, then clears leftover temporaries, then reads and decodes. Save encodes a snapshot under
 * the data mutex and writes it to a temporary file that is renamed over the old one. An unusable
 * file is moved aside or left alone, never overwritten. When both mutexes are needed, saveMutex_
 * is taken before mutex_.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

// Bitwise for floats, so storing the same NaN or -0 again is not a change.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
    // A different type is a change even when the numbers agree: int 1 over float 1 replaces the
    // value.
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// write may accept only part of the data, so the loop advances past what was taken and tries
// again. An interrupted call is repeated; any other error ends the loop with `error` set and
// possibly part of the data in the file.
bool WriteAll(int fd, const char* data, std::size_t size, int& error) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// "<name>.tmp.XXXXXX" as mkstemp fills it, and the fixed "<name>.tmp" of older saves.
bool IsTemporaryOf(std::string_view candidate, const std::string& name) {
    const std::string prefix = name + ".tmp";
    if (candidate == prefix) {
        return true;
    }
    // The 7 is the dot plus mkstemp's six characters. For the name "prefs" the prefix "prefs.tmp"
    // has 9 characters, so "prefs.tmp.aB3x9Z" with 16 passes this test.
    if (candidate.size() != prefix.size() + 7 || !candidate.starts_with(prefix + '.')) {
        return false;
    }
    return std::all_of(candidate.end() - 6, candidate.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Called while this process holds the folder's lock and no store of it saves there, so
// every temporary file of ours is what a crashed save left.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::filesystem::path folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::error_code ec;
    // Names are collected first and removed afterwards, so the folder does not change while it is
    // being iterated. Only regular files qualify; a symbolic link with a matching name stays.
    // Failed removals are ignored because a leftover does no harm to loading.
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (IsTemporaryOf(it->path().filename().string(), name) &&
            it->symlink_status(ec).type() == std::filesystem::file_type::regular) {
            stale.push_back(it->path());
        }
    }
    for (const std::filesystem::path& path : stale) {
        std::filesystem::remove(path, ec);
    }
}

// Closes the descriptor on every return path of ReadWholeFile. It takes an already opened
// descriptor and cannot be copied, which would close it twice.
class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() { ::close(fd_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

// Load treats these differently: Missing is a normal first start, Failed and NotAFile leave the
// file in place and refuse saving, and TooLarge tries to move the file aside.
enum class ReadStatus { Read, Missing, Failed, NotAFile, TooLarge };

// `size` is the file's size when it is too large.
ReadStatus ReadWholeFile(PreferenceStore::FileAccess& access, const std::filesystem::path& file,
                         std::string& text, int& error, std::uint64_t& size) {
    int fd = -1;
    error = access.Open(file, fd);
    if (error != 0) {
        return error == ENOENT || error == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    }
    const FileCloser closer(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = errno;
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        return ReadStatus::NotAFile;
    }
    // Checked before the reserve, so an oversized file costs no memory.
    size = static_cast<std::uint64_t>(info.st_size);
    if (size > PreferenceStore::MaxFileBytes) {
        return ReadStatus::TooLarge;
    }
    text.clear();
    text.reserve(static_cast<std::size_t>(size));
    char buffer[64 * 1024];
    while (true) {
        std::size_t got = 0;
        error = access.Read(fd, buffer, sizeof buffer, got);
        if (error != 0) {
            return ReadStatus::Failed;
        }
        if (got == 0) {
            return ReadStatus::Read;
        }
        // The file may grow while it is read.
        if (text.size() + got > PreferenceStore::MaxFileBytes) {
            // Reports the bytes seen so far, since the size from fstat is out of date by now.
            size = text.size() + got;
            return ReadStatus::TooLarge;
        }
        text.append(buffer, got);
    }
}

} // namespace

// One per locked folder in this process; the stores of that folder share it. flock belongs
// to the open file description, so another process (or another open) cannot take it while
// the descriptor here is open.
class PreferenceStore::FolderLock {
public:
    enum class Status { Locked, InUse, Failed };

    // `firstHolder` runs when this process takes the lock, before any store of it saves.
    static Status Acquire(const std::filesystem::path& lockFile,
                          const std::function<void()>& firstHolder, FolderLock*& lock, int& error) {
        // The lock file is created if absent and never followed through a symbolic link. It has to
        // be opened before the table search, because its device and inode identify it.
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            error = errno;
            return Status::Failed;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            error = errno;
            ::close(fd);
            return Status::Failed;
        }
        Table& table = TheTable();
        std::lock_guard guard(table.mutex);
        for (const auto& held : table.locks) {
            // Compared by device and inode, so two different paths to the same lock file share one
            // entry. This must come before flock, which would refuse a second open of the same
            // file even within this process.
            if (held->device_ == info.st_dev && held->inode_ == info.st_ino) {
                ++held->holders_;
                ::close(fd); // another description: closing it leaves the lock alone
                lock = held.get();
                return Status::Locked;
            }
        }
        int result = 0;
        // LOCK_NB makes a held lock fail at once instead of blocking start-up; only an interrupted
        // call is repeated.
        while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (result != 0) {
            // Saved before close, which may overwrite errno.
            error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? Status::InUse : Status::Failed;
        }
        auto created = std::make_unique<FolderLock>();
        created->device_ = info.st_dev;
        created->inode_ = info.st_ino;
        created->fd_ = fd;
        created->holders_ = 1;
        lock = created.get();
        table.locks.push_back(std::move(created));
        // Still under the table mutex, so no second store of this process can get the lock until
        // the cleanup is done. The callback must not acquire or release a folder lock, as that
        // would deadlock.
        firstHolder();
        return Status::Locked;
    }

    static void Release(FolderLock* lock) {
        Table& table = TheTable();
        std::lock_guard guard(table.mutex);
        // Only the last holder gives the folder up; closing the descriptor is what drops the
        // flock. The lock object is destroyed with its table entry, so the pointer is dead
        // afterwards.
        if (--lock->holders_ > 0) {
            return;
        }
        // The lock file stays: removing it would let two processes lock different files.
        ::close(lock->fd_);
        std::erase_if(table.locks, [lock](const auto& held) { return held.get() == lock; });
    }

private:
    struct Table {
        std::mutex mutex;
        // Held by pointer, so the addresses handed out by Acquire survive growth of the vector.
        std::vector<std::unique_ptr<FolderLock>> locks;
    };
    static Table& TheTable() {
        static Table table;
        return table;
    }

    dev_t device_ = 0;
    ino_t inode_ = 0;
    int fd_ = -1;
    int holders_ = 0;
};

void PreferenceStore::ReleaseLock::operator()(FolderLock* lock) const {
    FolderLock::Release(lock);
}

int PreferenceStore::FileAccess::Open(const std::filesystem::path& file, int& fd) {
    // O_NONBLOCK keeps the open from hanging on a named pipe; ReadWholeFile then rejects it as not
    // a regular file.
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    return fd < 0 ? errno : 0;
}

// Returns 0 or an errno value. One call may deliver fewer bytes than asked for, and `got` is 0 at
// the end of the file, so the caller loops.
int PreferenceStore::FileAccess::Read(int fd, char* buffer, std::size_t size, std::size_t& got) {
    while (true) {
        const ssize_t read = ::read(fd, buffer, size);
        if (read >= 0) {
            got = static_cast<std::size_t>(read);
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

PreferenceStore::FileAccess& PreferenceStore::FileAccess::System() {
    static FileAccess system;
    return system;
}

// The serial is unique within the process and starts at 1. Paired with the revision in version(),
// it keeps two stores at the same revision from looking alike.
PreferenceStore::PreferenceStore(std::filesystem::path file)
    : file_(std::move(file)), serial_([] {
          static std::atomic<std::uint64_t> made{0};
          return ++made;
      }()) {}

PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    // The empty path marks a memory-only store: nothing is loaded or locked, and Save succeeds
    // without writing.
    return std::unique_ptr<PreferenceStore>(new PreferenceStore({}));
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(std::filesystem::path file,
                                                       FileAccess& access) {
    // A path such as "saves/" names only a folder and is refused before anything is created on
    // disk.
    if (file.empty() || !file.has_filename()) {
        throw std::invalid_argument("PreferenceStore: the preferences file needs a name");
    }
    auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(file)));
    store->Load(access);
    return store;
}

void PreferenceStore::Load(FileAccess& access) {
    const std::string name = file_.filename().string();
    std::error_code ignored;
    if (file_.has_parent_path()) {
        // The lock file lives in this folder, so the folder must exist first. An error is ignored
        // here because opening the lock file then fails and is reported.
        std::filesystem::create_directories(file_.parent_path(), ignored);
    }
    std::filesystem::path lockFile = file_;
    lockFile += ".lock";
    FolderLock* lock = nullptr;
    int error = 0;
    switch (FolderLock::Acquire(
        lockFile, [this] { RemoveStaleTemporaries(file_); }, lock, error)) {
    case FolderLock::Status::InUse:
        // Thrown out of Open, so the caller gets no store at all, unlike the failures below, which
        // give a usable but unsaved one.
        throw PreferenceFolderInUse("PreferenceStore: the folder of '" + name +
                                    "' is in use by another process");
    case FolderLock::Status::Failed:
        Log::Error("PreferenceStore: cannot lock the folder of '" + name + "' (" +
                   ErrorText(error) + "); the preferences are read but will not be saved");
        RefuseWrites("its folder could not be locked");
        break;
    case FolderLock::Status::Locked:
        // From here lock_ owns this store's share of the folder lock and gives it back through
        // ReleaseLock.
        lock_.reset(lock);
        break;
    }

    std::string text;
    std::uint64_t size = 0;
    const auto leaveInPlace = [&](const std::string& why) {
        Log::Error("PreferenceStore: '" + name + "' " + why +
                   "; it is left in place, the store starts empty and will not save over it");
        RefuseWrites("it could not be read at start-up");
    };
    switch (ReadWholeFile(access, file_, text, error, size)) {
    case ReadStatus::Missing:
        return;
    case ReadStatus::Failed:
        leaveInPlace("cannot be read (" + ErrorText(error) + ")");
        return;
    case ReadStatus::NotAFile:
        leaveInPlace("is not a regular file");
        return;
    case ReadStatus::TooLarge:
        // If the file cannot be moved, the flag makes Save try again before it writes anything.
        damagedInPlace_ = !SetAside("is too large (" + std::to_string(size) +
                                    " bytes; a preferences file holds at most " +
                                    std::to_string(MaxFileBytes >> 20) + " MiB)");
        return;
    case ReadStatus::Read:
        break;
    }
    PrefsFile::DecodeResult decoded = PrefsFile::Decode(text);
    if (!decoded.ok) {
        damagedInPlace_ = !SetAside("is damaged (" + decoded.error + ")");
        return;
    }
    // Taken over only after a full decode, so a damaged file never contributes part of its values.
    values_ = std::move(decoded.values);
}

void PreferenceStore::RefuseWrites(std::string why) {
    // The first reason wins. If the folder could not be locked and the file is unreadable as well,
    // Save reports the lock.
    if (writeRefusal_.empty()) {
        writeRefusal_ = std::move(why);
    }
}

// Renames an unusable file so that a later save cannot destroy its contents. True means the
// original name is free again; false means the file still stands there and must not be written
// over.
bool PreferenceStore::SetAside(const std::string& why) {
    const std::string name = file_.filename().string();
    if (!lock_) {
        // Without the lock another process may be using the file: it is not moved.
        Log::Error("PreferenceStore: '" + name + "' " + why +
                   "; it is left in place and the store starts empty");
        return false;
    }
    std::error_code ec;
    std::filesystem::path aside;
    for (int number = 1; number <= 1000; ++number) {
        std::filesystem::path candidate = file_;
        candidate += number == 1 ? ".damaged" : ".damaged." + std::to_string(number);
        // The link itself is examined, so even a dangling link counts as taken. For "prefs" the
        // names tried are "prefs.damaged", "prefs.damaged.2" and so on up to 1000, which keeps
        // earlier damaged files.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) {
            aside = std::move(candidate);
            break;
        }
    }
    if (!aside.empty()) {
        std::filesystem::rename(file_, aside, ec);
    } else {
        ec = std::make_error_code(std::errc::file_exists);
    }
    if (ec) {
        Log::Error("PreferenceStore: '" + name + "' " + why + " and could not be moved aside (" +
                   ec.message() + "); it is left in place and not saved over");
        return false;
    }
    Log::Error("PreferenceStore: '" + name + "' " + why + "; kept it as '" +
               aside.filename().string() + "' and started with empty preferences");
    return true;
}

// The revision grows only on a real change. Storing an equal value again returns early, so a
// following Save has nothing to write.
void PreferenceStore::Store(std::string_view key, PreferenceValue value) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (!SameValue(found->second, value)) {
        found->second = std::move(value);
    } else {
        return;
    }
    ++revision_;
}

template <typename T> T PreferenceStore::Get(std::string_view key, T defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    // No conversion between types: after SetInt of 3, GetFloat with default 0.5 returns 0.5,
    // although HasKey is true.
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Store(key, value);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Get<std::int32_t>(key, defaultValue);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
        // Deleting an absent key leaves the revision alone and so causes no write.
        ++revision_;
    }
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (!values_.empty()) {
        values_.clear();
        ++revision_;
    }
}

PreferenceStore::Version PreferenceStore::version() const {
    std::lock_guard lock(mutex_);
    return {serial_, revision_};
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) {
        keys.push_back(entry.first);
    }
    return keys;
}

void PreferenceStore::SimulateCrashOnNextSave(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    // Stays armed until a Save gets as far as taking it, and is used up by that one save.
    crashAfter_ = bytes;
}

bool PreferenceStore::Save() {
    // Held for the whole save, so two saves cannot overlap and an older snapshot cannot replace a
    // newer one.
    std::lock_guard saveLock(saveMutex_);
    std::string text;
    std::uint64_t revision = 0;
    std::optional<std::size_t> crashAfter;
    {
        std::lock_guard lock(mutex_);
        if (file_.empty()) {
            return true;
        }
        if (!writeRefusal_.empty()) {
            // Logged once per store, though every refused save returns false.
            if (!refusalLogged_) {
                refusalLogged_ = true;
                Log::Error("PreferenceStore: '" + file_.filename().string() +
                           "' is not saved in this run: " + writeRefusal_);
            }
            return false;
        }
        if (damagedInPlace_) {
            damagedInPlace_ = !SetAside("was unusable at start-up");
            if (damagedInPlace_) {
                return false;
            }
        }
        // Taken and cleared in one step. A pending simulated crash also forces a write when
        // nothing has changed.
        crashAfter = std::exchange(crashAfter_, std::nullopt);
        if (!crashAfter && revision_ == savedRevision_) {
            return true;
        }
        // Text and revision are taken under the same lock, so they describe the same values.
        text = PrefsFile::Encode(values_);
        revision = revision_;
    }
    // The file is written outside the data lock, so readers on other threads do not wait.
    if (!Write(text, crashAfter)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    // Records the snapshot's revision, not the current one. If 7 was written while a setter moved
    // the store to 8, 7 is stored and the next Save writes again.
    savedRevision_ = revision;
    return true;
}

bool PreferenceStore::Write(const std::string& text, std::optional<std::size_t> crashAfter) {
    const std::string name = file_.filename().string();
    std::filesystem::path temp;
    // `temp` stays empty until the temporary file exists, so earlier failures remove nothing. The
    // caller closes the descriptor before coming here.
    const auto fail = [&](std::string_view step, const std::string& reason) {
        Log::Error("PreferenceStore: cannot save '" + name + "' (" + std::string(step) + ": " +
                   reason + ")");
        if (!temp.empty()) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
        }
        return false;
    };

    const std::filesystem::path folder = file_.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return fail("creating the folder", ec.message());
        }
    }

    // A name of its own for every save: two saves never share (or truncate) one temporary.
    std::string pattern = file_.string() + ".tmp.XXXXXX";
    // mkostemp replaces the X characters in `pattern` itself, so the real name is known only after
    // the call. The file sits beside the target because rename cannot cross file systems.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return fail("creating the temporary file", ErrorText(errno));
    }
    temp = pattern;
    int error = 0;
    // Limited to the text's length: for 200 bytes of text, a crash after 10 writes 10 and a crash
    // after 500 writes 200.
    const std::size_t length = crashAfter ? std::min(*crashAfter, text.size()) : text.size();
    if (!WriteAll(fd, text.data(), length, error)) {
        ::close(fd);
        return fail("writing", ErrorText(error));
    }
    if (crashAfter) {
        // The simulated death: the partial temporary file stays, nothing is renamed.
        ::close(fd);
        return false;
    }
    // The contents must reach the disk before the rename; otherwise a power loss could leave the
    // final name pointing at incomplete data.
    if (::fsync(fd) != 0) {
        error = errno;
        ::close(fd);
        return fail("flushing", ErrorText(error));
    }
    // Some file systems report a write error only at close, so this too is checked while the old
    // file is still intact.
    if (::close(fd) != 0) {
        return fail("closing", ErrorText(errno));
    }
    // rename swaps the file in one step, so a reader finds either the old contents or the new
    // ones.
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        return fail("replacing the old file", ErrorText(errno));
    }

    // Makes the rename itself durable; the contents are already whole either way.
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        // A failure here only warns, since the new file is already in place and the save counts as
        // done. EINVAL is passed over because some file systems cannot flush a folder.
        if (::fsync(dirFd) != 0 && errno != EINVAL) {
            Log::Warning("PreferenceStore: could not flush the folder of '" + name + "' (" +
                         ErrorText(errno) + ")");
        }
        ::close(dirFd);
    }
    return true;
}

} // namespace engine
