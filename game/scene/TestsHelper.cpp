/*
 * Offers three test actions that can be called by name. The first two act on CurrentHitEntity,
 * which Awake fills with the player unless one is already set; the third acts on the help manager.
 */
#include "game/scene/TestsHelper.h"

#include "engine/math/Vector3.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Human.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/ui/HelpfullAdsManager.h"

#include <stdexcept>

using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Human;

// The strings are the names the buttons call, so renaming a method here means changing its
// string's users too.
void TestsHelper::RegisterMethods(engine::MethodTable& table) {
    table.Add("SetDamage", &TestsHelper::SetDamage);
    table.Add("ChangeOnRagdoll", &TestsHelper::ChangeOnRagdoll);
    table.Add("HelpfulAds", &TestsHelper::HelpfulAds);
}

void TestsHelper::Awake() {
    if (CurrentHitEntity) {
        return;
    }
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        CurrentHitEntity = interactions->Player();
    }
}

void TestsHelper::SetDamage() {
    if (!CurrentHitEntity) {
        throw std::runtime_error("Don't have hit entity for set damage");
    }
    // An instant hit with no attacker and zero vectors, so the amount in dmg is what matters.
    CurrentHitEntity->OnHit(DamageType::Instant, nullptr, dmg, engine::Vector3::zero,
                            engine::Vector3::zero, 0.0f);
}

void TestsHelper::ChangeOnRagdoll() {
    if (!CurrentHitEntity) {
        throw std::runtime_error("Don't have hit entity for change on ragdoll");
    }
    // The target may be a hit entity that is not a Human; the cast then gives null and the method
    // throws.
    auto* human = dynamic_cast<Human*>(CurrentHitEntity.get());
    if (human == nullptr) {
        throw std::runtime_error("Can't change on ragdoll");
    }
    human->ReplaceOnRagdoll(CanWakeUp, false);
}

void TestsHelper::HelpfulAds() {
    if (HelpfullAdsManager* manager = HelpfullAdsManager::Instance()) {
        manager->HelpTimerLength = 0.0f;
    }
}
