/*
 * Connects a player model to the scene's managers and to the one HUD that all models share.
 * SetUpManagers points the camera, the minimap and the upgrade panels at the model, while SetUpUI
 * copies the references to texts, buttons and stat displays from the default model's components
 * and then shows or hides controls by what the new model can do. Passing the same helper as both
 * model and default skips the copying but still refreshes the visibility. A missing component
 * skips the step that needs it.
 */
#include "game/characters/PlayerSetuper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraManager.h"
#include "game/characters/AnimationController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerSetuperHelper.h"
#include "game/characters/PowerShield.h"
#include "game/characters/SuperKick.h"
#include "game/characters/UpgradeManager.h"
#include "game/city/MiniMap.h"
#include "game/input/ControlsPanelManager.h"
#include "game/ui/UIGame.h"
#include "game/ui/UISetUpHelper.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>

namespace Game::Tools {

namespace {

// An explicit object wins; null means the HUD of the UIGame singleton, and the result is null if
// that is absent too.
engine::GameObject* HudObject(engine::GameObject* UIGO) {
    if (UIGO != nullptr) {
        return UIGO;
    }
    UIGame* hud = UIGame::Instance();
    return hud != nullptr ? hud->gameObject() : nullptr;
}

// Accepts null, so results of Find and of empty links can be passed without a check.
void SetActive(engine::Transform* element, bool active) {
    if (element != nullptr) {
        element->gameObject()->SetActive(active);
    }
}

void SetActive(engine::GameObject* element, bool active) {
    if (element != nullptr) {
        element->SetActive(active);
    }
}

// Searches from the helper's PlayerScript rather than from the helper's own object; without a body
// the result is null.
template <class T> T* InChildren(const PlayerSetuperHelper* record) {
    const auto* body = record->PlayerScript.get();
    return body != nullptr ? body->template GetComponentInChildren<T>(true) : nullptr;
}

} // namespace

void PlayerSetuper::SetUpManagers(PlayerSetuperHelper* playerSetupHelperInstance,
                                  engine::GameObject* UIGO) {
    if (playerSetupHelperInstance == nullptr) {
        return;
    }
    engine::GameObject* hud = HudObject(UIGO);
    auto* body = playerSetupHelperInstance->PlayerScript.get();
    // Leaves before any manager is touched, so the camera and the minimap keep their former
    // target.
    if (body == nullptr) {
        return;
    }
    if (auto* cameras = Game::Character::CameraManager::Instance()) {
        cameras->SetCameraTarget(body->transform());
    }
    if (MiniMap* map = MiniMap::Instance()) {
        map->Target = body->gameObject();
    }
    if (hud != nullptr) {
        if (const auto* links = hud->GetComponent<UISetUpHelper>()) {
            if (UpgradeManager* upgrades = UpgradeManager::Instance()) {
                upgrades->Panels = links->Panels;
            }
        }
    }
}

// Needs both helpers: if either is null, nothing is copied and no control changes its visibility.
void PlayerSetuper::SetUpUI(PlayerSetuperHelper* playerSetupHelperInstance,
                            PlayerSetuperHelper* defaultHelper, engine::GameObject* UIGO) {
    if (playerSetupHelperInstance == nullptr || defaultHelper == nullptr) {
        return;
    }
    engine::GameObject* hud = HudObject(UIGO);
    // A model counts as able to transform when its helper lists at least one panel.
    const bool transforms = !playerSetupHelperInstance->TransformationControlsPanels.empty();

    ::WeaponController* holder = playerSetupHelperInstance->WeaponController.get();
    const ::WeaponController* defaultHolder = defaultHelper->WeaponController.get();
    // Differing holders are required because after a reset both helpers are the same object and
    // there is nothing to copy.
    if (holder != nullptr && defaultHolder != nullptr && holder != defaultHolder) {
        holder->AmmoText = defaultHolder->AmmoText;
        holder->WeaponImage = defaultHolder->WeaponImage;
        // A slot locked on the default model stays locked on this one.
        const std::size_t count =
            std::min(holder->WeaponSet.Slots.size(), defaultHolder->WeaponSet.Slots.size());
        // Limited to the shorter list: with 7 slots here and 5 on the default, only 0 to 4 are
        // copied and the last two keep their own value.
        for (std::size_t i = 0; i < count; ++i) {
            holder->WeaponSet.Slots[i].BuyToUnlock = defaultHolder->WeaponSet.Slots[i].BuyToUnlock;
        }
    }

    Game::Character::SuperKick* kick =
        InChildren<Game::Character::SuperKick>(playerSetupHelperInstance);
    const Game::Character::SuperKick* defaultKick =
        InChildren<Game::Character::SuperKick>(defaultHelper);
    if (kick != nullptr && defaultKick != nullptr && kick != defaultKick) {
        kick->SuperKickButton = defaultKick->SuperKickButton;
    }

    using Game::Character::CharacterController::AnimationController;
    AnimationController* animation = playerSetupHelperInstance->AnimationController.get();
    const AnimationController* defaultAnimation = defaultHelper->AnimationController.get();
    if (animation != nullptr && defaultAnimation != nullptr) {
        if (animation != defaultAnimation) {
            animation->SprintButton = defaultAnimation->SprintButton;
            animation->ShootRopeButtons = defaultAnimation->ShootRopeButtons;
        }
        // Outside the check for differing controllers, so that going back to the default model
        // sets the buttons by its own Rope flag.
        for (const auto& button : animation->ShootRopeButtons) {
            SetActive(button.get(), playerSetupHelperInstance->Rope);
        }
    }

    auto* body = playerSetupHelperInstance->PlayerScript.get();
    const auto* defaultBody = defaultHelper->PlayerScript.get();
    PowerShield* shield = body != nullptr ? body->powerShield.get() : nullptr;
    const PowerShield* defaultShield =
        defaultBody != nullptr ? defaultBody->powerShield.get() : nullptr;
    // The shield's on or off state is carried over from the default model's shield, and no
    // comparison guards it: with one shared shield its own state is simply applied again.
    if (shield != nullptr && defaultShield != nullptr) {
        shield->SetActivePowerShield(defaultShield->powerShieldIsActive);
    }
    if (body != nullptr && defaultBody != nullptr && body != defaultBody) {
        // The new body reports to the displays the default body already uses, instead of having
        // ones of its own.
        body->Health->StatDisplay = defaultBody->Health->StatDisplay;
        body->stats.stamina.StatDisplay = defaultBody->stats.stamina.StatDisplay;
        if (shield != nullptr && defaultShield != nullptr && shield != defaultShield) {
            shield->Health->StatDisplay = defaultShield->Health->StatDisplay;
        }
    }
    if (animation != nullptr && defaultAnimation != nullptr) {
        if (animation != defaultAnimation) {
            animation->jumpPowerFiller = defaultAnimation->jumpPowerFiller;
            animation->FlyInputs = defaultAnimation->FlyInputs;
        }
        // Runs after the copy, so the loop reaches the shared inputs and not the ones the model
        // was built with.
        for (const auto& button : animation->FlyInputs) {
            SetActive(button.get(), playerSetupHelperInstance->SuperFly);
        }
    }

    // The steps above work through the helpers alone; only those below need the HUD object.
    if (hud == nullptr) {
        return;
    }
    // Looked up by its full path, so renaming or moving an object along it makes Find miss, and
    // SetActive then ignores the null.
    engine::Transform* transformation =
        hud->transform()->Find("Canvas/Game/Controls/Character/OnGroundControls/Transformation");
    SetActive(transformation, transforms);
    if (auto* panels = ControlsPanelManager::Instance()) {
        for (ControlsType type : allControlsPanels) {
            if (engine::Transform* panel = panels->GetControlPanel(type)) {
                // The two controls exclude each other: a model with two transformation panels
                // shows Transformation and hides GetOutButton, and one with none does the reverse.
                SetActive(panel->Find("GetOutButton"), !transforms);
            }
            SetActive(transformation, transforms);
        }
    }
}

} // namespace Game::Tools
