#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A text asset: JSON tables, dialogs, configurations shipped with the game.
struct TextAsset {
    std::string name; // the last part of the path
    std::string path; // resource path without extension, e.g. "Config/CameraConfig"
    std::string text;
};

// Assets loadable by resource path, so game code names them as folders and files. The
// content library registers the built-in ones at start-up.
class Resources {
public:
    // Registers (or replaces) a text asset; the path is given without extension.
    static void AddText(std::string path, std::string text);
    // Null when no asset has that path.
    [[nodiscard]] static const TextAsset* LoadText(std::string_view path);
    // Every registered path that starts with the prefix, sorted.
    [[nodiscard]] static std::vector<std::string> Paths(std::string_view prefix = {});
    // Removes everything added at run time after the built-in assets (tests).
    static void Remove(std::string_view path);
};

} // namespace engine
