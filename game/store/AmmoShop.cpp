/*
 * Steps through a list of weapons, aiming the camera at the chosen one and sliding it along its
 * local x axis. InitCamera saves the camera's state and has to run before DeInitShop, which puts
 * that state back. Next and Previous go through SelectWeapon, which sends the last weapon back and
 * the new one forwards. Push only records these moves; Update carries them out step by step, with
 * one weapon going forwards while several may still be going back.
 */
#include "game/store/AmmoShop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"

#include <cmath>
#include <vector>

namespace {

// One slide step; true once within arrival of the goal.
bool SlideStep(engine::GameObject* weapon, float goal, float speed) {
    // A weapon that no longer exists counts as arrived, so Update drops it.
    if (weapon == nullptr) {
        return true;
    }
    engine::Transform* placed = weapon->transform();
    engine::Vector3 at = placed->localPosition();
    if (std::fabs(at.x - goal) < AmmoShop::SlideArrive) {
        return true;
    }
    // The weapon stops near the goal and is not snapped onto it. The step must stay below twice
    // SlideArrive, here 0.2, or it could jump over the goal's window and swing to and fro.
    at.x += at.x < goal ? speed : -speed;
    placed->SetLocalPosition(at);
    return std::fabs(at.x - goal) < AmmoShop::SlideArrive;
}

} // namespace

void AmmoShop::RegisterMethods(engine::MethodTable& table) {
    table.Add("InitCamera", &AmmoShop::InitCamera);
    table.Add("DeInitShop", &AmmoShop::DeInitShop);
    table.Add("Next", &AmmoShop::Next);
    table.Add("Previous", &AmmoShop::Previous);
}

engine::GameObject* AmmoShop::Current() const {
    // The index starts at 0 even when there are no weapons, so an empty list ends here as null.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(Weapons.size())) {
        return nullptr;
    }
    return Weapons[static_cast<std::size_t>(currentIndex)].WeaponObject.get();
}

void AmmoShop::InitCamera() {
    auto* cameras = Game::Character::CameraManager::Instance();
    if (cameras == nullptr) {
        return;
    }
    savedMode = cameras->currMode;
    savedTarget = cameras->CameraTarget;
    if (ShopCameraMode) {
        cameras->SetMode(ShopCameraMode.get(), false);
    }
    SelectWeapon(currentIndex);
}

void AmmoShop::DeInitShop() {
    Push(lastMoved.get(), false);
    lastMoved = nullptr;
    auto* cameras = Game::Character::CameraManager::Instance();
    if (cameras == nullptr) {
        return;
    }
    if (savedMode) {
        cameras->SetMode(savedMode.get(), false);
    }
    cameras->SetCameraTarget(savedTarget.get());
}

void AmmoShop::Next() {
    if (!Weapons.empty()) {
        SelectWeapon((currentIndex + 1) % static_cast<int>(Weapons.size()));
    }
}

void AmmoShop::Previous() {
    if (!Weapons.empty()) {
        const int count = static_cast<int>(Weapons.size());
        // Adding count keeps the sum from going negative: with 4 weapons and index 0, (0 + 4 - 1)
        // % 4 gives 3.
        SelectWeapon((currentIndex + count - 1) % count);
    }
}

void AmmoShop::SelectWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(Weapons.size())) {
        return;
    }
    currentIndex = index;
    engine::GameObject* weapon = Current();
    // A weapon selected again stays out, as when InitCamera selects the one already shown.
    if (lastMoved.get() != weapon) {
        Push(lastMoved.get(), false);
    }
    Push(weapon, true);
    lastMoved = weapon;
    auto* cameras = Game::Character::CameraManager::Instance();
    if (cameras != nullptr && weapon != nullptr) {
        cameras->SetCameraTarget(weapon->transform());
    }
}

void AmmoShop::Push(engine::GameObject* weapon, bool forwards) {
    if (weapon == nullptr) {
        return;
    }
    if (forwards) {
        sliding = weapon;
        slideGoal = PushStrength;
    } else {
        // A weapon going back stops going forwards.
        if (sliding.get() == weapon) {
            sliding = nullptr;
        }
        slidingBack.emplace_back(weapon);
    }
}

void AmmoShop::Update() {
    if (sliding && SlideStep(sliding.get(), slideGoal, PushSpeed)) {
        sliding = nullptr;
    }
    // The test also does the moving: erase_if asks once for each weapon, which takes its step then
    // and leaves the list on arrival.
    std::erase_if(slidingBack, [this](const engine::Ptr<engine::GameObject>& weapon) {
        return SlideStep(weapon.get(), 0.0f, PushSpeed);
    });
}
