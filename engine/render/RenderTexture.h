#pragma once

#include "engine/render/Texture.h"

#include <memory>

namespace engine {

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7, RFloat = 14 };

// A texture cameras draw into. Headless it holds no pixels; its size, format and whether it
// was created are what image effects and callers read.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth,
                  RenderTextureFormat format = RenderTextureFormat::Default);

    [[nodiscard]] int depth() const { return depth_; }
    [[nodiscard]] RenderTextureFormat format() const { return format_; }
    // Changing the size of a created texture is refused: its storage is already made.
    void SetWidth(int width);
    void SetHeight(int height);
    bool Create();
    void Release() { created_ = false; }
    [[nodiscard]] bool IsCreated() const { return created_; }

    // Pooled textures for image effects; release them when done.
    [[nodiscard]] static std::shared_ptr<RenderTexture>
    GetTemporary(int width, int height, int depth = 0,
                 RenderTextureFormat format = RenderTextureFormat::Default);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // The texture drawing goes to; null is the screen.
    [[nodiscard]] static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

private:
    int depth_;
    RenderTextureFormat format_;
    bool created_ = false;
};

} // namespace engine
