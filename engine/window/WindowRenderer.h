#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class GlDevice;
class TextCache;
class Transform;

// Draws a world's frame from the state its engine keeps: the enabled cameras in depth order
// (clear flags, colour, viewport, target texture, matrices) with the enabled renderers of
// the layers they see, then the canvases in sort order (camera-space ones over their
// camera, overlay ones over everything) and the immediate-mode GUI's last repaint. The frame
// is drawn off screen, so it can be read back (screenshots) and shown (Present) apart.
class WindowRenderer {
public:
    // What a camera that clears to its skybox shows: the sky's colour.
    static constexpr Color SkyColor{0.53f, 0.70f, 0.88f, 1.0f};

    explicit WindowRenderer(TextCache& text);
    ~WindowRenderer();
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    // Draws the current world into a frame of width x height pixels.
    void Draw(int width, int height);
    // Copies the frame to the window's framebuffer.
    void Present(int windowWidth, int windowHeight);
    // The last frame drawn, rows from the bottom up; false before the first.
    bool ReadFrame(int& width, int& height, std::vector<Color32>& pixels) const;

private:
    struct Scissor {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    void EnsureFrame(int width, int height);
    void DrawCamera(Camera& camera);
    void DrawCanvas(Canvas& canvas, const Matrix4x4& viewProjection, const Rect& viewport);
    void DrawNode(Transform& node, Scissor scissor, const Matrix4x4& viewProjection,
                  const Rect& viewport, float pixelScale);
    void DrawGui();
    void ApplyScissor(const Scissor& scissor);

    TextCache& text_;
    std::unique_ptr<GlDevice> device_;
    unsigned frame_ = 0;
    unsigned frameColor_ = 0;
    unsigned frameDepth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool drawn_ = false;
};

} // namespace engine
