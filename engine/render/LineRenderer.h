#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

enum class LineAlignment { View = 0, TransformZ = 1 };
enum class LineTextureMode {
    Stretch = 0,
    Tile = 1,
    DistributePerSegment = 2,
    RepeatPerSegment = 3
};

// Width and colour along a line or a trail, shared by both renderers.
struct LineStyle {
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    std::optional<AnimationCurve> widthCurve; // replaces the two widths when set
    Color startColor = Color::white;
    Color endColor = Color::white;
    std::optional<Gradient> colorGradient; // replaces the two colours when set
    int numCornerVertices = 0;
    int numCapVertices = 0;
    LineAlignment alignment = LineAlignment::View;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    // Width at t (0 at the start, 1 at the end), multiplier applied.
    [[nodiscard]] float WidthAt(float t) const;
    [[nodiscard]] Color ColorAt(float t) const;
};

// The width and colour settings that lines and trails share, with their accessors.
class LineStyled {
public:
    [[nodiscard]] LineStyle& style() { return style_; }
    [[nodiscard]] const LineStyle& style() const { return style_; }
    [[nodiscard]] float startWidth() const { return style_.startWidth; }
    void SetStartWidth(float width) { style_.startWidth = width; }
    [[nodiscard]] float endWidth() const { return style_.endWidth; }
    void SetEndWidth(float width) { style_.endWidth = width; }
    [[nodiscard]] float widthMultiplier() const { return style_.widthMultiplier; }
    void SetWidthMultiplier(float multiplier) { style_.widthMultiplier = multiplier; }
    [[nodiscard]] Color startColor() const { return style_.startColor; }
    void SetStartColor(const Color& color) { style_.startColor = color; }
    [[nodiscard]] Color endColor() const { return style_.endColor; }
    void SetEndColor(const Color& color) { style_.endColor = color; }

protected:
    LineStyle style_;
};

// A polyline through the given points, in world space or the object's space.
class LineRenderer : public Renderer, public LineStyled {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other) = default;

    [[nodiscard]] int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    // An index outside 0..positionCount-1 is reported and ignored.
    void SetPosition(int index, const Vector3& position);
    [[nodiscard]] Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);
    [[nodiscard]] const std::vector<Vector3>& GetPositions() const { return positions_; }
    [[nodiscard]] bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    [[nodiscard]] bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    [[nodiscard]] Bounds localBounds() const override;

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
};

} // namespace engine
