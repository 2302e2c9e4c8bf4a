#pragma once

namespace engine {
class Camera;
struct Vector2;
} // namespace engine

namespace engine::ui {

// A component that may refuse pointer hits on the graphics at or below its object.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    [[nodiscard]] virtual bool IsRaycastLocationValid(const Vector2& screenPoint,
                                                      Camera* eventCamera) const = 0;
};

} // namespace engine::ui
