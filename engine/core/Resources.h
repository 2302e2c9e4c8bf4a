#pragma once

#include "engine/core/DataAsset.h"

#include <functional>
#include <memory>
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
    // Registers (or replaces) how the data asset at `path` is made; it is made on first load.
    using DataFactory = std::function<std::shared_ptr<DataAsset>()>;
    static void AddData(std::string path, DataFactory make);
    // The data asset at `path`: made and named after the path's last part on the first load,
    // when its OnEnable runs; the same object afterwards. Null, with an error in the log, for
    // a path without one or an asset of another type.
    [[nodiscard]] static std::shared_ptr<DataAsset> LoadData(std::string_view path);
    template <class T> [[nodiscard]] static std::shared_ptr<T> Load(std::string_view path) {
        std::shared_ptr<DataAsset> asset = LoadData(path);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset != nullptr && typed == nullptr) {
            ReportWrongType(path);
        }
        return typed;
    }
    // Every registered text path that starts with the prefix, sorted.
    [[nodiscard]] static std::vector<std::string> Paths(std::string_view prefix = {});
    // Removes the text and the data asset at `path` (tests).
    static void Remove(std::string_view path);

private:
    static void ReportWrongType(std::string_view path);
};

} // namespace engine
