/*
 * Turns one tracked finger into a two-axis value and paints the stick under it. GameUpdate starts
 * each frame from zero and recomputes input from the touch that TouchIndex names, so GetInputAxis
 * falls back to zero once that touch is gone. Draw reads the same touch without changing it. The
 * JSON pair saves and restores sizes, sensitivity and textures under matching keys, after the base
 * class has handled its own part.
 */
#include "game/input/Stick.h"

#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Screen.h"
#include "game/input/TouchProcessor.h"

namespace Game::Character::Input {

engine::JsonObject Stick::SerializeJSON() const {
    engine::JsonObject data = BaseControl::SerializeJSON();
    data.Set("CircleSize", engine::JsonValue(static_cast<double>(CircleSize)));
    data.Set("HitSize", engine::JsonValue(static_cast<double>(HitSize)));
    data.Set("Sensitivity", engine::JsonValue(static_cast<double>(Sensitivity)));
    layout::WriteTexture(data, "MoveControlsCircle", MoveControlsCircle);
    layout::WriteTexture(data, "MoveControlsHit", MoveControlsHit);
    return data;
}

void Stick::DeserializeJSON(const engine::JsonObject& data) {
    BaseControl::DeserializeJSON(data);
    CircleSize = layout::Float(data, "CircleSize");
    HitSize = layout::Float(data, "HitSize");
    Sensitivity = layout::Float(data, "Sensitivity");
    MoveControlsCircle = layout::Texture(data, "MoveControlsCircle");
    MoveControlsHit = layout::Texture(data, "MoveControlsHit");
}

void Stick::GameUpdate() {
    DetectTouches();
    input = engine::Vector2(0.0f, 0.0f);
    // GetTouch is range-checked and throws, so an index of -1 has to be turned away first.
    if (TouchIndex == -1 || touchProcessor == nullptr) {
        return;
    }
    const SimTouch& touch = touchProcessor->GetTouch(TouchIndex);
    if (touch.Status == TouchStatus::Invalid) {
        TouchIndex = -1;
        return;
    }
    engine::Vector2 d = touch.Position - touch.StartPosition;
    const float m = d.magnitude();
    if (Sensitivity < 1.0f && m > 0.0f) {
        const engine::Vector3 way(d.x, d.y, 0.0f);
        const engine::Quaternion turn =
            engine::Quaternion::Slerp(engine::Quaternion::FromToRotation(way, engine::Vector3::up),
                                      engine::Quaternion::identity, 1.0f - Sensitivity);
        // The rotation keeps the length of the vector, so m, measured before it, still holds
        // below.
        const engine::Vector3 turned = turn * way;
        d = engine::Vector2(turned.x, turned.y);
    }
    // The pull is scaled by its own length, which makes the response quadratic. With the default
    // sizes r is 80 - 16 = 64, so a pull of 32 along x gives 32 * 0.5 = 16 and then 16 / 64 =
    // 0.25. Each axis is clamped separately, so a long diagonal pull can reach (1, 1).
    if (m > 0.0f) {
        const float r = CircleSize / 2.0f - HitSize / 2.0f;
        const engine::Vector2 v = d * (m / r);
        input =
            engine::Vector2(engine::Mathf::Clamp(v.x, -r, r), engine::Mathf::Clamp(v.y, -r, r)) / r;
    }
}

void Stick::Draw() {
    if (HideGUI || TouchIndex == -1 || touchProcessor == nullptr) {
        return;
    }
    const SimTouch& touch = touchProcessor->GetTouch(TouchIndex);
    const auto height = static_cast<float>(engine::Screen::height());
    // Converts from y counted upwards to y counted downwards: at height 1080, a box of size 160
    // centred on y 200 starts at 1080 - 200 - 80 = 800.
    const auto box = [height](const engine::Vector2& centre, float size) {
        return engine::Rect(centre.x - size / 2.0f, height - centre.y - size / 2.0f, size, size);
    };
    if (MoveControlsCircle.Texture) {
        engine::GUI::DrawTexture(box(touch.StartPosition, CircleSize), MoveControlsCircle.Texture);
    }
    if (MoveControlsHit.Texture) {
        engine::GUI::DrawTexture(box(touch.Position, HitSize), MoveControlsHit.Texture);
    }
}

} // namespace Game::Character::Input
