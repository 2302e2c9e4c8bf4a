#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

// Bitwise for floats, so storing the same NaN or -0 again is not a change.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

std::filesystem::path TempPath(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    return temp;
}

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

enum class ReadStatus { Read, Missing, Failed, NotAFile };

ReadStatus ReadWholeFile(const std::filesystem::path& file, std::string& text, int& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return error == ENOENT || error == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = errno;
        ::close(fd);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadStatus::NotAFile;
    }
    text.clear();
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ReadStatus::Read;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore({}));
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(std::filesystem::path file) {
    if (file.empty() || !file.has_filename()) {
        throw std::invalid_argument("PreferenceStore: the preferences file needs a name");
    }
    auto store = std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(file)));
    store->Load();
    return store;
}

void PreferenceStore::Load() {
    // A temporary file left by a crash is an unfinished write; the real file is the truth.
    std::error_code ignored;
    std::filesystem::remove(TempPath(file_), ignored);

    std::string text;
    int error = 0;
    switch (ReadWholeFile(file_, text, error)) {
    case ReadStatus::Missing:
        return;
    case ReadStatus::Failed:
        fileBlocked_ = !SetAside("cannot be read (" + ErrorText(error) + ")");
        return;
    case ReadStatus::NotAFile:
        fileBlocked_ = !SetAside("is not a regular file");
        return;
    case ReadStatus::Read:
        break;
    }
    PrefsFile::DecodeResult decoded = PrefsFile::Decode(text);
    if (!decoded.ok) {
        fileBlocked_ = !SetAside("is damaged (" + decoded.error + ")");
        return;
    }
    values_ = std::move(decoded.values);
}

bool PreferenceStore::SetAside(const std::string& why) {
    const std::string name = file_.filename().string();
    std::error_code ec;
    std::filesystem::path aside;
    for (int number = 1; number <= 1000; ++number) {
        std::filesystem::path candidate = file_;
        candidate += number == 1 ? ".damaged" : ".damaged." + std::to_string(number);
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
    crashAfter_ = bytes;
}

bool PreferenceStore::Save() {
    std::lock_guard saveLock(saveMutex_);
    std::string text;
    std::uint64_t revision = 0;
    std::optional<std::size_t> crashAfter;
    {
        std::lock_guard lock(mutex_);
        if (file_.empty()) {
            return true;
        }
        if (fileBlocked_) {
            fileBlocked_ = !SetAside("was unusable at start-up");
            if (fileBlocked_) {
                return false;
            }
        }
        crashAfter = std::exchange(crashAfter_, std::nullopt);
        if (!crashAfter && revision_ == savedRevision_) {
            return true;
        }
        text = PrefsFile::Encode(values_);
        revision = revision_;
    }
    // The file is written outside the data lock, so readers on other threads do not wait.
    if (!Write(text, crashAfter)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    savedRevision_ = revision;
    return true;
}

bool PreferenceStore::Write(const std::string& text, std::optional<std::size_t> crashAfter) {
    const std::string name = file_.filename().string();
    const std::filesystem::path temp = TempPath(file_);
    const auto fail = [&](std::string_view step, const std::string& reason) {
        Log::Error("PreferenceStore: cannot save '" + name + "' (" + std::string(step) + ": " +
                   reason + ")");
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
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

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return fail("creating the temporary file", ErrorText(errno));
    }
    int error = 0;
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
    if (::fsync(fd) != 0) {
        error = errno;
        ::close(fd);
        return fail("flushing", ErrorText(error));
    }
    if (::close(fd) != 0) {
        return fail("closing", ErrorText(errno));
    }
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        return fail("replacing the old file", ErrorText(errno));
    }

    // Makes the rename itself durable; the contents are already whole either way.
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        if (::fsync(dirFd) != 0 && errno != EINVAL) {
            Log::Warning("PreferenceStore: could not flush the folder of '" + name + "' (" +
                         ErrorText(errno) + ")");
        }
        ::close(dirFd);
    }
    return true;
}

} // namespace engine
