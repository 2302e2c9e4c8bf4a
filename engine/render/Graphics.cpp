/*
 * Keeps a record of drawing calls in place of drawing. Blit and DrawTexture both fetch the record
 * through State, raise their own counter and overwrite the shared last-call fields. record() reads
 * the same object.
 */
#include "engine/render/Graphics.h"

#include "engine/render/RenderTexture.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// With no current world the calls go to one static record, so drawing outside a world still works.
Graphics::Record& State() {
    if (World* world = World::TryCurrent()) {
        return world->Service<Graphics::Record>();
    }
    static Graphics::Record fallback;
    return fallback;
}

} // namespace

void Graphics::Blit(const Texture* source, RenderTexture* destination,
                    std::shared_ptr<Material> material, int pass) {
    Record& r = State();
    ++r.blitCount;
    r.lastSource = source;
    r.lastDestination = destination;
    r.lastMaterial = std::move(material);
    r.lastPass = pass;
}

void Graphics::DrawTexture(const Rect& screenRect, const Texture* texture,
                           std::shared_ptr<Material> material, int pass) {
    Record& r = State();
    ++r.drawTextureCount;
    r.lastSource = texture;
    // No target is passed in, so the active one is noted.
    r.lastDestination = RenderTexture::active();
    r.lastMaterial = std::move(material);
    r.lastPass = pass;
    r.lastScreenRect = screenRect;
}

const Graphics::Record& Graphics::record() {
    return State();
}

} // namespace engine
