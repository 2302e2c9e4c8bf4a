#pragma once

#include "engine/math/Rect.h"

#include <memory>
#include <string>

namespace engine {

class Material;
class RenderTexture;
class Texture;

// Immediate drawing calls. Headless nothing is drawn; the calls are counted and the last one
// remembered, which is what image effects and tests can check.
class Graphics {
public:
    struct Record {
        int blitCount = 0;
        int drawTextureCount = 0;
        const Texture* lastSource = nullptr;
        const RenderTexture* lastDestination = nullptr;
        std::shared_ptr<Material> lastMaterial;
        int lastPass = -1;
        Rect lastScreenRect;
    };

    // Copies source into destination (null: the screen) through material's pass (-1: all).
    static void Blit(const Texture* source, RenderTexture* destination,
                     std::shared_ptr<Material> material = nullptr, int pass = -1);
    static void DrawTexture(const Rect& screenRect, const Texture* texture,
                            std::shared_ptr<Material> material = nullptr, int pass = -1);

    // What the current world's drawing calls did so far.
    [[nodiscard]] static const Record& record();
};

} // namespace engine
