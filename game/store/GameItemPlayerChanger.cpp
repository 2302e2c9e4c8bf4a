/*
 * Swaps the player's model when the power-up starts and swaps it back when it ends, keeping the
 * saved model ID and the paint in step. Activate ends the other running changers before it
 * switches the player and saves its own ID. That order matters, because each of them resets the
 * player and saves 0, the ID used for the default model. Deactivate carries the shield's state
 * across the swap.
 */
#include "game/store/GameItemPlayerChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/characters/AnimationController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PowerShield.h"
#include "game/characters/Transformer.h"
#include "game/shop/ColorManager.h"
#include "game/shop/Loadout.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/store/StuffManager.h"

#include <vector>

namespace {

using Game::Character::CharacterController::Player;

// Asked anew each time, since a switch can change the player that PlayerManager holds.
Player* CurrentPlayer() {
    PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->Player.get() : nullptr;
}

// The model in use has its own saved paint.
void PaintModel(int modelID) {
    // The ColorManager calls are given no model, so the loadout must hold the new ID before they
    // run.
    PlayerStoreProfile::CurrentLoadout().CurentTransformerID = modelID;
    ColorManager::SetCurentMatirial();
    ColorManager::Init();
}

// Rays start a little above the feet, so the ground under the player does not count.
constexpr float RayHeight = 0.05f;

} // namespace

bool GameItemPlayerChanger::CanBeEquiped() const {
    const Player* player = CurrentPlayer();
    const Transformer* transformer = player != nullptr ? player->Transformer.get() : nullptr;
    // This comes before the isActive shortcut, so a transformation under way refuses an active
    // item too.
    if ((transformer != nullptr && transformer->transformating) ||
        !GameItemPowerUp::CanBeEquiped()) {
        return false;
    }
    if (isActive) {
        return true;
    }
    // EnoughSpace answers true when there is no player, so it is the null check that refuses the
    // item then.
    return EnoughSpace() && player != nullptr && !player->IsDead();
}

bool GameItemPlayerChanger::EnoughSpace() const {
    const PlayerManager* players = PlayerManager::Instance();
    const Player* player = players != nullptr ? players->Player.get() : nullptr;
    if (player == nullptr) {
        return true;
    }
    const auto* animation = players->DefaulAnimationController.get();
    // Without the default controller the mask is 0, which selects no obstacle layer.
    const int obstacles = animation != nullptr ? animation->ObstaclesLayerMask : 0;
    const engine::Transform* body = player->transform();
    const engine::Vector3 point = body->position() + engine::Vector3::up * RayHeight;
    // With an x of 1 the side ray starts a metre to the left and ends at the player; with 1.5 it
    // would reach half a metre past the player on the right.
    const engine::Vector3 right = body->right();
    const engine::Vector3 forward = body->forward();
    // The side and front rays run from a metre out up to the player.
    return !engine::Physics::Raycast(point - right, right, ModelSizeVector.x, obstacles) &&
           !engine::Physics::Raycast(point, engine::Vector3::up, ModelSizeVector.y, obstacles) &&
           !engine::Physics::Raycast(point - forward, forward, ModelSizeVector.z, obstacles);
}

void GameItemPlayerChanger::Activate() {
    // Read before the base call, so that it tells whether the item was already on. In that case
    // only the base part runs and the model is not switched again.
    const bool wasActive = isActive;
    PlayerManager* players = PlayerManager::Instance();
    const Player* player = players != nullptr ? players->Player.get() : nullptr;
    // The position is taken before the other changers are switched off, as their reset may replace
    // or move the player.
    const engine::Vector3 position =
        player != nullptr ? player->transform()->position() : engine::Vector3::zero;
    GameItemPowerUp::Activate();
    if (wasActive) {
        return;
    }
    // Collected first: switching one off takes it out of the list.
    std::vector<GameItemPlayerChanger*> others;
    for (const engine::Ptr<GameItemPowerUp>& running : StuffManager::ActivePowerUps) {
        auto* changer = dynamic_cast<GameItemPlayerChanger*>(running.get());
        if (changer != nullptr && changer != this) {
            others.push_back(changer);
        }
    }
    for (GameItemPlayerChanger* other : others) {
        other->Deactivate();
    }
    if (players != nullptr) {
        players->SwitchPlayer(NewPlayerPrefab.get(), position);
    }
    PlayerStoreProfile::SavePlayerChangerID(ID);
    PaintModel(ID);
}

void GameItemPlayerChanger::Deactivate() {
    // An inactive item has to stop here, or it would reset the player and clear the ID saved by
    // the model in use.
    if (!isActive) {
        return;
    }
    const Player* changed = CurrentPlayer();
    const PowerShield* shield = changed != nullptr ? changed->powerShield.get() : nullptr;
    // The shield's state is copied into plain flags before the reset, because the changed model
    // and its shield may not exist afterwards.
    const bool hadShield = shield != nullptr;
    const bool shieldOn = hadShield && shield->powerShieldIsActive;
    GameItemPowerUp::Deactivate();
    if (PlayerManager* players = PlayerManager::Instance()) {
        players->ResetPlayer();
    }
    // Also when no model was switched in: the next start must not switch the player.
    PlayerStoreProfile::SavePlayerChangerID(0);
    PaintModel(0);
    // A model without a shield leaves the default one's as it was.
    const Player* reset = CurrentPlayer();
    if (PowerShield* restored = reset != nullptr ? reset->powerShield.get() : nullptr;
        restored != nullptr && hadShield) {
        restored->SetActivePowerShield(shieldOn);
    }
}

bool GameItemPlayerChanger::SameParametrWithOther(const Parameters& parametrs) const {
    return FirstIsObject(parametrs, NewPlayerPrefab.Target());
}
