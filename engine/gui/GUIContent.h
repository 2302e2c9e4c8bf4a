#pragma once

#include <memory>
#include <string>

namespace engine {

class Texture;

// What an immediate-mode control shows: a text, an image, or both, and a tooltip.
struct GUIContent {
    std::string text;
    std::shared_ptr<Texture> image;
    std::string tooltip;

    GUIContent() = default;
    GUIContent(std::string text) : text(std::move(text)) {}
    GUIContent(const char* text) : text(text) {}
    GUIContent(std::shared_ptr<Texture> image) : image(std::move(image)) {}
    GUIContent(std::string text, std::shared_ptr<Texture> image, std::string tooltip = {})
        : text(std::move(text)), image(std::move(image)), tooltip(std::move(tooltip)) {}
};

} // namespace engine
