/*
 * Each physics step looks up the marked quest's target and the player's state, then hands them to
 * Follow, which places, turns and bobs the arrow. Follow asks no manager for anything, so its
 * arguments, the shifts and the running bob phase decide the result. Start has to fill currShift
 * first, because the on-foot placement relies on it.
 */
#include "game/missions/DirectionArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/quests/BaseTask.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/Qwest.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSetup.h"

#include <cmath>

namespace Game::GlobalComponent::Qwest {

using engine::Vector3;

namespace {

// Null covers a missing hub, no marked quest, no current task and a task without a target; the
// caller treats them all as nothing to point at.
const engine::Transform* MarkedTarget() {
    const GameEventManager* hub = GameEventManager::InstanceOrNull();
    if (hub == nullptr || !hub->MarkedQwest) {
        return nullptr;
    }
    const BaseTask* task = hub->MarkedQwest->GetCurrentTask();
    return task != nullptr ? task->TaskTarget() : nullptr;
}

} // namespace

// The player's aim offset is read once here; a later change reaches the arrow only through
// RefreshShift.
void DirectionArrow::Start() {
    Vector3 aim;
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        if (const auto* player = interactions->Player()) {
            aim = player->NPCShootVectorOffset();
        }
    }
    RefreshShift(aim);
}

void DirectionArrow::RefreshShift(const Vector3& offset) {
    currShift = Shift + offset;
}

void DirectionArrow::FixedUpdate() {
    const engine::Transform* target = MarkedTarget();
    const DrivableVehicle* vehicle = nullptr;
    const engine::Transform* hips = nullptr;
    Vector3 playerPosition;
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        // Driving is tested first, so hips stay null in a vehicle and the ragdoll placement cannot
        // be chosen.
        if (interactions->IsDrivingAVehicle()) {
            vehicle = interactions->LastDrivableVehicle.get();
        } else if (const auto* player = interactions->Player()) {
            hips = player->GetRagdollHips();
            playerPosition = player->transform()->position();
        }
    }
    Follow(target, vehicle, hips, playerPosition);
}

void DirectionArrow::Follow(const engine::Transform* target, const DrivableVehicle* vehicle,
                            const engine::Transform* hips, const Vector3& playerPosition) {
    // Hiding the model, not the arrow: a sleeping arrow would never see the next target.
    ShowModel(target != nullptr);
    if (target == nullptr) {
        return;
    }
    engine::Transform* self = transform();
    // The cosine keeps the bob between 0.3 ahead and 0.3 behind. The forward used is the one left
    // by the previous step's LookAt.
    const Vector3 bob = self->forward() * (std::cos(animValue) * 0.3f);
    if (vehicle != nullptr) {
        const VehicleSpecific* setup = vehicle->VehicleSpecificPrefab.get();
        const Vector3 offset = setup != nullptr ? setup->ArrowPosOffset : Vector3::zero;
        self->SetPosition(vehicle->transform()->TransformPoint(offset) + bob);
    } else if (hips != nullptr) {
        // Easing covers a fraction of the remaining distance: a 0.02 s step gives 0.02 * 5 = 0.1,
        // a tenth per step. Plain Shift is used here, without the aim offset.
        self->SetPosition(Vector3::Lerp(self->position(), hips->position() + Shift + bob,
                                        engine::Time::fixedDeltaTime() * 5.0f));
    } else {
        self->SetPosition(playerPosition + currShift + bob);
    }
    // Turning comes after the move so that the arrow aims from its new place.
    self->LookAt(target);
    animValue += AnimSpeed;
    // Cosine is equal at PI and -PI, so the wrap shows no visible jump. From 0 at 0.4 a step, the
    // eighth step reaches 3.2 and wraps.
    if (animValue > engine::Mathf::PI) {
        animValue = -engine::Mathf::PI;
    }
}

void DirectionArrow::ShowModel(bool shown) {
    if (Model && Model->activeSelf() != shown) {
        Model->SetActive(shown);
    }
}

} // namespace Game::GlobalComponent::Qwest
