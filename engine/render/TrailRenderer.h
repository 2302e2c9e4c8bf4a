#pragma once

#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"

#include <span>
#include <vector>

namespace engine {

// A ribbon left behind a moving object: a point is added whenever the object has moved
// minVertexDistance from the last one, and points older than `time` seconds (game time)
// fall off. Points are in world space.
class TrailRenderer : public Renderer, public LineStyled {
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other) = default;

    [[nodiscard]] float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds < 0.0f ? 0.0f : seconds; }
    [[nodiscard]] float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    [[nodiscard]] bool emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    // Destroys the object once the trail has emptied after having points.
    [[nodiscard]] bool autodestruct() const { return autodestruct_; }
    void SetAutodestruct(bool destroy) { autodestruct_ = destroy; }

    [[nodiscard]] int positionCount() const { return static_cast<int>(points_.points.size()); }
    [[nodiscard]] Vector3 GetPosition(int index) const;
    [[nodiscard]] std::vector<Vector3> GetPositions() const;
    void AddPosition(const Vector3& position);
    void AddPositions(std::span<const Vector3> positions);
    void Clear();

    [[nodiscard]] Bounds localBounds() const override;

    void OnEnable() override;
    void OnDisable() override;
    // Called by the frame loop after LateUpdate.
    void Simulate(double now);

private:
    struct Point {
        Vector3 position;
        double time;
    };
    // The ribbon belongs to this object; a copy starts empty.
    struct Points {
        Points() = default;
        Points(const Points&) {}
        Points& operator=(const Points&) { return *this; }
        std::vector<Point> points;
        bool hadPoints = false;
    };

    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    bool autodestruct_ = false;
    Points points_;
};

} // namespace engine
