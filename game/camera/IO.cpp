/*
 * Wraps std::filesystem and file streams in small path-based helpers. The copy, remove and rename
 * calls take an error_code, so their failure does not throw; where a method returns a value, that
 * is how the caller learns of it. The name helpers work on the text of the path alone and never
 * touch the disk.
 */
#include "game/camera/IO.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Game::Character::Utils {

namespace fs = std::filesystem;

std::optional<std::string> IO::ReadTextFile(const std::string& path) {
    std::error_code error;
    // Directories are turned away here as well, since only a regular file passes.
    if (path.empty() || !fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    // Binary mode returns line endings exactly as stored. An empty file yields an empty string,
    // not nullopt.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void IO::WriteTextFile(const std::string& path, const std::string& content) {
    // Old content is discarded on opening. The stream creates the file but not its folder, which
    // must already exist.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

bool IO::FileExists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IO::DeleteFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && fs::remove(path, error);
}

void IO::DeleteDir(const std::string& path) {
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        fs::remove(path, error);
        return;
    }
    fs::remove_all(path, error);
}

void IO::CopyDirs(const std::string& source, const std::string& target) {
    std::error_code error;
    // Existing folders are accepted, so copying merges: files found only in the target stay there.
    fs::create_directories(target, error);
    // If the source cannot be opened the iterator is already at its end and nothing is copied,
    // though the target folder has been created.
    for (const fs::directory_entry& entry : fs::directory_iterator(source, error)) {
        const fs::path destination = fs::path(target) / entry.path().filename();
        if (entry.is_directory(error)) {
            CopyDirs(entry.path().string(), destination.string());
        } else {
            fs::copy_file(entry.path(), destination, fs::copy_options::overwrite_existing, error);
        }
    }
}

bool IO::CopyFile(const std::string& src, const std::string& dst, bool overwrite) {
    std::error_code error;
    if (!fs::is_regular_file(src, error) || (!overwrite && fs::exists(dst, error))) {
        return false;
    }
    // Overwriting is safe to request even when overwrite is false, because an existing dst was
    // rejected above.
    return fs::copy_file(src, dst, fs::copy_options::overwrite_existing, error);
}

void IO::RenameFile(const std::string& path, const std::string& newName) {
    std::error_code error;
    const fs::path from(path);
    // "a/b.txt" with the new name "c.txt" becomes "a/c.txt".
    fs::rename(from, from.parent_path() / newName, error);
}

void IO::WriteBinaryFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::string IO::GetFileName(const std::string& path) {
    // Separators are converted first because std::filesystem treats a backslash as an ordinary
    // character outside Windows: "cfg\a.json" gives "a.json".
    return fs::path(ConvertFileSeparators(path)).filename().string();
}

std::string IO::GetFileNameWithoutExtension(const std::string& path) {
    // Only the last extension goes: "a.tar.gz" gives "a.tar".
    return fs::path(ConvertFileSeparators(path)).stem().string();
}

std::string IO::GetExtension(const std::string& path) {
    std::string extension = fs::path(ConvertFileSeparators(path)).extension().string();
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string IO::ConvertFileSeparators(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace Game::Character::Utils
