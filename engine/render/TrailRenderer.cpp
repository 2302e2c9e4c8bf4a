/*
 * Keeps a trail of timed world-space points behind an object. Simulate drops expired points, adds
 * one when the object has moved far enough, and may then destroy the object. Points can also be
 * added by hand and age the same way. Enabling and disabling adds the trail to the render system
 * and takes it out.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <string>

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("TrailRenderer.GetPosition index out of bounds: " + std::to_string(index));
        return Vector3::zero;
    }
    return points_.points[static_cast<std::size_t>(index)].position;
}

std::vector<Vector3> TrailRenderer::GetPositions() const {
    std::vector<Vector3> out;
    out.reserve(points_.points.size());
    for (const Point& p : points_.points) {
        out.push_back(p.position);
    }
    return out;
}

void TrailRenderer::AddPosition(const Vector3& position) {
    // Stamped with game time, the clock that Simulate must be given as now.
    points_.points.push_back({position, Time::timeAsDouble()});
    points_.hadPoints = true;
}

void TrailRenderer::AddPositions(std::span<const Vector3> positions) {
    for (const Vector3& p : positions) {
        AddPosition(p);
    }
}

void TrailRenderer::Clear() {
    // hadPoints stays set, so an autodestructing trail that no longer emits is destroyed at the
    // next Simulate.
    points_.points.clear();
}

Bounds TrailRenderer::localBounds() const {
    if (points_.points.empty()) {
        return Bounds();
    }
    const Transform* t = transform();
    // Starts at the first point rather than the origin, which would otherwise be included in the
    // box.
    Bounds b(t->InverseTransformPoint(points_.points.front().position), Vector3::zero);
    for (const Point& p : points_.points) {
        b.Encapsulate(t->InverseTransformPoint(p.position));
    }
    b.Expand(Mathf::Max(style_.WidthAt(0.0f), style_.WidthAt(1.0f)));
    return b;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    RenderSystem::Get().Add(this);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    if (RenderSystem* system = RenderSystem::Find()) {
        system->Remove(this);
    }
}

void TrailRenderer::Simulate(double now) {
    auto& points = points_.points;
    // With a time of 5, a point made at 10 survives 15 and goes just after.
    std::erase_if(points, [&](const Point& p) { return now - p.time > time_; });
    if (emitting_) {
        const Vector3 here = transform()->position();
        if (points.empty() ||
            Vector3::Distance(points.back().position, here) >= minVertexDistance_) {
            points.push_back({here, now});
            points_.hadPoints = true;
        }
    }
    // While emitting, the step above refills an empty trail, so this needs emitting_ off.
    if (autodestruct_ && points.empty() && points_.hadPoints) {
        Object::Destroy(gameObject());
    }
}

} // namespace engine
