#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/characters/Player.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Game::Character::Modes {
class CameraMode;
}

class GameItemWeapon;
class PlayerSetuperHelper;
class StuffHelper;
class WeaponController;

// The scene singleton through which the game reaches the player: the current body, its weapon
// holder, animation controller, attach points and ragdoll, what enemies aim at and whether the
// player sees a target; and the switch of the whole player model.
class PlayerManager : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    static constexpr int WeaponSlotsCount = 7;

    // The stored manager; when none is stored, the scene is searched.
    [[nodiscard]] static PlayerManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // What enemies should hit: the driver's hit box while driving, else the ragdoll's health
    // while the body lies as a ragdoll, else the body.
    [[nodiscard]] HitEntity* PlayerAsTarget() const;
    // The ragdoll of the body in use, kept hidden until needed; made from the body's Ragdoll
    // template the first time.
    [[nodiscard]] engine::GameObject* PlayerRagdoll();
    [[nodiscard]] bool PlayerIsDefault() const { return Player == DefaulPlayer; }
    [[nodiscard]] bool IsOriginalPlayer() const {
        return currPlayerInstance == defaultPlayerInstance;
    }
    [[nodiscard]] bool WeaponIsRecharging() const;
    [[nodiscard]] PlayerSetuperHelper* GetDefaultHelper();

    // A line from the body to the target hits nothing of the sight-line mask.
    [[nodiscard]] bool OnPlayerSignline(const engine::Transform* target) const;
    // From the player's aim point to the target's, within maxDistance; a target farther than
    // that is out of sight.
    [[nodiscard]] bool OnPlayerSignline(const HitEntity* target, float maxDistance) const;
    [[nodiscard]] bool OnPlayerSignline(const HitEntity* target) const {
        return OnPlayerSignline(target, PlayerSignlineRadius);
    }

    // Binds the scene's body as the default model and starts it.
    void SetDefualtPlayer();
    // Replaces the model in use by one made from the template, keeping the health ratio, the
    // stamina and the equipped weapons.
    void SwitchPlayer(engine::GameObject* newPlayerPrefab,
                      const engine::Vector3& OldPlayerPosition);
    // Back to the default model where the switched-in one stood.
    void ResetPlayer();

    int PlayerSignlineMask = 0;
    float PlayerSignlineRadius = 50.0f;
    engine::Ptr<Game::Character::CharacterController::Player> Player;
    engine::Ptr<::WeaponController> WeaponController;
    engine::Ptr<Game::Character::CharacterController::AnimationController> AnimationController;
    engine::Ptr<StuffHelper> CurrentStuffHelper;
    std::array<GameItemWeapon*, WeaponSlotsCount> ActualWeaponSlots{};
    engine::Ptr<::WeaponController> currPlayerWController;
    engine::Ptr<engine::GameObject> defaultPlayerInstance;
    engine::Ptr<PlayerSetuperHelper> defaultHelper;
    engine::Ptr<engine::GameObject> defaultRagdollInstance;
    engine::Ptr<Game::Character::Modes::CameraMode> defaulCameraMode;
    engine::Ptr<engine::GameObject> currPlayerInstance;
    engine::Ptr<engine::GameObject> playerRagdollInstance;
    engine::Ptr<StuffHelper> DefaultStuffHelper;
    engine::Ptr<StuffHelper> DefaultRagdollStuffHelper;
    engine::Ptr<::WeaponController> DefaultWeaponController;
    engine::Ptr<Game::Character::CharacterController::AnimationController>
        DefaulAnimationController;
    engine::Ptr<Game::Character::CharacterController::Player> DefaulPlayer;

private:
    // Steps shared by the switch and the reset: robot form, out of any vehicle, no ragdoll.
    void LeaveSpecialStates();
    // Mirrors what the holder equips into ActualWeaponSlots.
    void WatchSlots(::WeaponController* holder);
    void OnSlotItemChanged(int slotIndex, GameItemWeapon* item);
    // Health ratio and stamina carried from one body to the next.
    struct BodyState {
        float healthRatio = 1.0f;
        float stamina = 0.0f;
    };
    [[nodiscard]] BodyState RememberBody() const;
    void RestoreBody(const BodyState& state);
    // Equips the table's items on target for the slots of countOf; a slot empty on previous
    // is emptied.
    void ReEquip(::WeaponController* target, const ::WeaponController* countOf,
                 const ::WeaponController* previous);
    void SetUpCamera(const std::string& collisionConfig, bool fromRecord);
    // The default model's kick forgets any target it held.
    void ResetDefaultKick();

    static engine::Ptr<PlayerManager> instance;
};
