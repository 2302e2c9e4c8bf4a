#pragma once

#include "engine/math/Vector2.h"

#include <memory>
#include <string>

namespace engine {
struct Color;
class Component;
class GameObject;
class Scene;
class Sprite;
class Texture2D;
namespace ui {
class Button;
}
} // namespace engine

// Small helpers for the scenes' canvas elements.
namespace content::ui {

// A root object with an overlay canvas and its scaler.
engine::GameObject* Canvas(engine::Scene& scene, const std::string& name);
// A rectangle under `parent`, centred at `position` (pixels from the parent's centre).
engine::GameObject* Panel(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                          const engine::Vector2& position, const engine::Vector2& size);
// A rectangle under `parent` that fills it.
engine::GameObject* Stretched(engine::Scene& scene, const std::string& name,
                              engine::GameObject* parent);
// A labelled button whose click calls `method` on `target`, as scene data wires it.
engine::ui::Button* Button(engine::Scene& scene, const std::string& name,
                           engine::GameObject* parent, const std::string& label,
                           const engine::Vector2& position, engine::Component* target,
                           const std::string& method);
void Label(engine::Scene& scene, engine::GameObject* parent, const std::string& text);

// A square texture of one colour, `size` pixels a side: the stand-in for an icon's art.
std::shared_ptr<engine::Texture2D> SolidTexture(const engine::Color& color, int size);
// A sprite over the whole of a `SolidTexture`.
std::shared_ptr<engine::Sprite> SolidSprite(const engine::Color& color, int size = 8);

} // namespace content::ui
