#pragma once

#include "engine/math/Vector2.h"

#include <string>

namespace engine {
class Component;
class GameObject;
class Scene;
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
// A labelled button whose click calls `method` on `target`, as scene data wires it.
engine::ui::Button* Button(engine::Scene& scene, const std::string& name,
                           engine::GameObject* parent, const std::string& label,
                           const engine::Vector2& position, engine::Component* target,
                           const std::string& method);
void Label(engine::Scene& scene, engine::GameObject* parent, const std::string& text);

} // namespace content::ui
