#include "game/vehicles/CarSetup.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/core/Utils.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleGameplay.h"

void CarSpecific::Init() {
    // Looked up now: on the way back the pool has taken the piece off its books before
    // DeInit runs, so it no longer knows the template then.
    prefab_ = PoolManager::Exists() ? PoolManager::Instance().PrefabOf(gameObject()) : nullptr;
    if (BodyRenderers.empty()) {
        return;
    }
    const VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (DrivableVehicle* chosen = gameplay != nullptr ? gameplay->LastChosenVehicle() : nullptr) {
        chosen->ChangeBodyColor(BodyRenderers);
    }
}

void CarSpecific::DeInit() {
    const engine::GameObject* prefab = prefab_.get();
    const CarSpecific* original = prefab != nullptr ? prefab->GetComponent<CarSpecific>() : nullptr;
    const engine::Animator* doors = CarAnimator.get();
    if (original == nullptr || doors == nullptr || !original->CarAnimator) {
        return;
    }
    Game::GlobalComponent::Utils::CopyTransforms(original->CarAnimator->transform(),
                                                 CarAnimator->transform());
}
