/*
 * Describes render textures and recycles temporary ones through a pool. GetTemporary takes a
 * matching texture out of the pool or makes a new one, and ReleaseTemporary puts it back. The pool
 * and the active texture belong to the current world, or to a static fallback when there is none.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct RenderTexturePool {
    std::vector<std::shared_ptr<RenderTexture>> free;
    // A handle, so being active does not keep a texture alive.
    Ptr<RenderTexture> active;
};

RenderTexturePool& Pool() {
    if (World* world = World::TryCurrent()) {
        return world->Service<RenderTexturePool>();
    }
    static RenderTexturePool fallback;
    return fallback;
}

} // namespace

// Sizes below 1 become 1, so 0 by 64 is stored as 1 by 64; depth is kept as given.
RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(std::max(1, width), std::max(1, height)), depth_(depth), format_(format) {}

// The size is fixed once Create has run; later calls log an error and change nothing.
void RenderTexture::SetWidth(int width) {
    if (created_) {
        Log::Error("Setting width of already created render texture is not supported!");
        return;
    }
    width_ = std::max(1, width);
}

void RenderTexture::SetHeight(int height) {
    if (created_) {
        Log::Error("Setting height of already created render texture is not supported!");
        return;
    }
    height_ = std::max(1, height);
}

// Marks the texture as created, which locks its size. Calling it again is harmless.
bool RenderTexture::Create() {
    created_ = true;
    return true;
}

// All four properties must match exactly: a pooled 256 by 256 texture does not serve a 256 by 128
// request. A reused texture is handed over as it was released, without being cleared or renamed.
std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
    auto& pool = Pool().free;
    auto it = std::find_if(pool.begin(), pool.end(), [&](const auto& t) {
        return t->width() == width && t->height() == height && t->depth() == depth &&
               t->format() == format;
    });
    if (it != pool.end()) {
        // Copied before the erase, which destroys the pool's own pointer; removing it keeps the
        // next request from getting the same texture.
        auto texture = *it;
        pool.erase(it);
        return texture;
    }
    auto texture = std::make_shared<RenderTexture>(width, height, depth, format);
    texture->SetName("TempBuffer");
    texture->Create();
    return texture;
}

// Null is ignored. The caller should stop using the texture afterwards, since a later request may
// receive it.
void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (texture) {
        Pool().free.push_back(texture);
    }
}

RenderTexture* RenderTexture::active() {
    return Pool().active.get();
}

void RenderTexture::SetActive(RenderTexture* texture) {
    Pool().active = texture;
}

} // namespace engine
