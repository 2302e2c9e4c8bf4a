#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class ImageEffect;
class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view into the scene with the engine's projection conventions: camera space looks down
// -z, clip space z runs -1..1, screen pixels from the bottom-left of the camera's pixel rect,
// screen and viewport z the distance along the camera's forward axis.
class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other) = default;

    [[nodiscard]] float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    [[nodiscard]] float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    [[nodiscard]] float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
    [[nodiscard]] bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the vertical size of the view volume in orthographic mode.
    [[nodiscard]] float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Width over height: the pixel rect's unless set.
    [[nodiscard]] float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }
    [[nodiscard]] float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    [[nodiscard]] CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    [[nodiscard]] const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
    [[nodiscard]] int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    [[nodiscard]] bool useOcclusionCulling() const { return useOcclusionCulling_; }
    void SetUseOcclusionCulling(bool use) { useOcclusionCulling_ = use; }
    [[nodiscard]] bool allowHDR() const { return allowHDR_; }
    void SetAllowHDR(bool allow) { allowHDR_ = allow; }

    // Normalised viewport rectangle on the target.
    [[nodiscard]] const Rect& rect() const { return rect_; }
    void SetRect(const Rect& rect) { rect_ = rect; }
    [[nodiscard]] Rect pixelRect() const;
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    // Null draws to the screen.
    [[nodiscard]] const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }

    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
    [[nodiscard]] Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    // Built from the settings unless a custom matrix was set.
    [[nodiscard]] Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& matrix) { customProjection_ = matrix; }
    void ResetProjectionMatrix() { customProjection_.reset(); }

    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& position) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& position) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& position) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& position) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(const Vector3& position) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // From the near plane through the pixel (z of position is ignored).
    [[nodiscard]] Ray ScreenPointToRay(const Vector3& position) const;
    [[nodiscard]] Ray ViewportPointToRay(const Vector3& position) const;

    // The first enabled camera tagged "MainCamera", or null.
    [[nodiscard]] static Camera* main();
    [[nodiscard]] static std::vector<Camera*> allCameras();
    [[nodiscard]] static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
    // The camera being drawn (inside image effects), else null.
    [[nodiscard]] static Camera* current();

    // Draws one frame: headless, runs the image effects of this object in order, each from
    // the previous one's output, the last into the target texture (null: the screen).
    void Render();
    [[nodiscard]] int renderCount() const { return renderCount_.value; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Counter {
        Counter() = default;
        Counter(const Counter&) {}
        Counter& operator=(const Counter&) { return *this; }
        int value = 0;
    };

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    std::optional<float> aspect_;
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int cullingMask_ = -1;
    bool useOcclusionCulling_ = true;
    bool allowHDR_ = true;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<RenderTexture> target_;
    std::optional<Matrix4x4> customProjection_;
    Counter renderCount_;
    // The image effects of one render, kept for their storage; copies start empty.
    struct EffectBuffer {
        EffectBuffer() = default;
        EffectBuffer(const EffectBuffer&) {}
        EffectBuffer& operator=(const EffectBuffer&) { return *this; }
        std::vector<ImageEffect*> items;
        bool inUse = false; // a render inside an effect gets a buffer of its own
    };
    EffectBuffer effects_;
};

// A component on a camera's object that post-processes the camera's image: it reads source
// and writes destination (null: the screen), usually through Graphics::Blit with a material.
class ImageEffect : public Component {
public:
    ImageEffect() = default;
    ImageEffect(const ImageEffect& other) = default;

    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

} // namespace engine
