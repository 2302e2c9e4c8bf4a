/*
 * Supplies what the input presets share: the filters, the guarded slot write and the search for a
 * world point under a screen position. Presets call SetInput from their UpdateInput, so the
 * Enabled flag is honoured in one place. The point search casts a ray from the game camera and
 * uses the camera collision classes to tell solid hits from others.
 */
#include "game/input/GameInput.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CameraManager.h"

#include <algorithm>

namespace Game::Character::Input {

void GameInput::Awake() {
    mouseFilter = InputFilter(10, 0.5f);
    padFilter = InputFilter(10, 0.6f);
    resetInputArray = true;
}

void GameInput::SetInput(InputArray& inputs, InputType type, Input::ValueType value) {
    // The enum value is the array index; at() throws std::out_of_range for a value beyond the
    // slots.
    Input& slot = inputs.at(static_cast<std::size_t>(type));
    if (slot.Enabled) {
        slot.Value = std::move(value);
        slot.Valid = true;
    }
}

bool GameInput::FindWaypointPosition(const engine::Vector2& screenPos, engine::Vector3& pos) {
    pos = engine::Vector3::zero;
    CameraManager* manager = CameraManager::Instance();
    if (manager == nullptr || !manager->VelixCamera) {
        return false;
    }
    const engine::Ray ray =
        manager->VelixCamera->ScreenPointToRay(engine::Vector3(screenPos.x, screenPos.y, 0.0f));
    std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(ray, engine::Mathf::Infinity);
    if (hits.empty()) {
        return false;
    }
    // The loop below stops at the first solid hit, so the hits must be in order of distance. With
    // a transparent hit at 2 and solid ones at 5 and 9, the point at 5 is taken.
    std::sort(hits.begin(), hits.end(),
              [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
                  return a.distance < b.distance;
              });
    const Collision::CameraCollision* collision = Collision::CameraCollision::Instance();
    for (const engine::RaycastHit& hit : hits) {
        if (hit.collider == nullptr) {
            continue;
        }
        const auto kind = collision != nullptr ? collision->GetCollisionClass(*hit.collider)
                                               : Collision::ViewCollision::GetCollisionClass(
                                                     *hit.collider, "Player", "CameraTransparent");
        if (kind == Collision::ViewCollision::CollisionClass::Collision) {
            pos = hit.point;
            break;
        }
    }
    return true;
}

} // namespace Game::Character::Input
