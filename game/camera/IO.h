#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Game::Character::Utils {

// File helpers over absolute paths, for the configuration override files.
class IO {
public:
    // The whole file, or nothing when it does not exist.
    [[nodiscard]] static std::optional<std::string> ReadTextFile(const std::string& path);
    static void WriteTextFile(const std::string& path, const std::string& content);
    [[nodiscard]] static bool FileExists(const std::string& path);
    // False when it did not exist.
    static bool DeleteFile(const std::string& path);
    // A file is deleted; a directory with everything in it.
    static void DeleteDir(const std::string& path);
    // Copies every file (overwriting) and every subdirectory, creating the target.
    static void CopyDirs(const std::string& source, const std::string& target);
    static void CopyAll(const std::string& source, const std::string& target) {
        CopyDirs(source, target);
    }
    // False, copying nothing, when src is missing or dst exists and overwrite is false.
    static bool CopyFile(const std::string& src, const std::string& dst, bool overwrite);
    // Moves the file to its own directory + "/" + newName.
    static void RenameFile(const std::string& path, const std::string& newName);
    static void WriteBinaryFile(const std::string& path, std::span<const std::uint8_t> bytes);
    [[nodiscard]] static std::string GetFileName(const std::string& path);
    [[nodiscard]] static std::string GetFileNameWithoutExtension(const std::string& path);
    // Lower-cased, with its dot.
    [[nodiscard]] static std::string GetExtension(const std::string& path);
    [[nodiscard]] static std::string ConvertFileSeparators(std::string path);
};

} // namespace Game::Character::Utils
