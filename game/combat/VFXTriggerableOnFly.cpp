/*
 * Drives the inherited StartVFX and StopVFX from events of the default player and its animation
 * controller. Start first matches the flight state of the moment, then subscribes. SetTriggerEvent
 * and UnsetTriggerEvent are mirror images, so a listener added in one needs its counterpart in the
 * other.
 */
#include "game/combat/VFXTriggerableOnFly.h"

#include "game/characters/AnimationController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"

namespace {

using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;

// Null when there is no manager or it has no default player; callers then skip their part.
Player* DefaultPlayer() {
    PlayerManager* manager = PlayerManager::Instance();
    return manager != nullptr ? manager->DefaulPlayer.get() : nullptr;
}

AnimationController* DefaultAnimationController() {
    PlayerManager* manager = PlayerManager::Instance();
    return manager != nullptr ? manager->DefaulAnimationController.get() : nullptr;
}

} // namespace

void VFXTriggerableOnFly::Start() {
    // The start event may have been raised before this object subscribed, so a flight already
    // under way is picked up here.
    if (const Player* player = DefaultPlayer(); player != nullptr && player->IsFlying()) {
        StartVFX();
    }
    SetTriggerEvent();
}

void VFXTriggerableOnFly::SetTriggerEvent() {
    if (AnimationController* animation = DefaultAnimationController()) {
        // Registered as the base type to go with the base member pointers; UnsetTriggerEvent
        // passes the same pairs.
        animation->StartSuperFlyEvent.Add(static_cast<TriggerableVFX*>(this),
                                          &TriggerableVFX::StartVFX);
        animation->StopSuperFlyEvent.Add(static_cast<TriggerableVFX*>(this),
                                         &TriggerableVFX::StopVFX);
    }
    if (Player* player = DefaultPlayer()) {
        player->PlayerDisableEvent.Add(static_cast<TriggerableVFX*>(this),
                                       &TriggerableVFX::StopVFX);
        player->PlayerEnableEvent.Add(static_cast<TriggerableVFX*>(this), &TriggerableVFX::StopVFX);
    }
}

// Looks both objects up again rather than remembering them, so it addresses whichever are the
// defaults at the time of the call.
void VFXTriggerableOnFly::UnsetTriggerEvent() {
    if (AnimationController* animation = DefaultAnimationController()) {
        animation->StartSuperFlyEvent.Remove(static_cast<TriggerableVFX*>(this),
                                             &TriggerableVFX::StartVFX);
        animation->StopSuperFlyEvent.Remove(static_cast<TriggerableVFX*>(this),
                                            &TriggerableVFX::StopVFX);
    }
    if (Player* player = DefaultPlayer()) {
        player->PlayerDisableEvent.Remove(static_cast<TriggerableVFX*>(this),
                                          &TriggerableVFX::StopVFX);
        player->PlayerEnableEvent.Remove(static_cast<TriggerableVFX*>(this),
                                         &TriggerableVFX::StopVFX);
    }
}
