/*
 * Turns trigger contacts into greetings, touch callbacks and vehicle reports. A greeting is tried
 * once, on entry, while the callback and the vehicle report repeat for as long as the contact
 * lasts, so their receivers must cope with the same collider again and again. Components are
 * looked up through the collider's parents, because the contact may be with a child part.
 */
#include "game/characters/CharacterSensor.h"

#include "engine/physics/Collider.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/npc/TalkingObject.h"
#include "game/vehicles/DrivableVehicle.h"

namespace Game::Character {

void CharacterSensor::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr) {
        return;
    }
    auto* talking = other->GetComponentInParent<TalkingObject>();
    if (talking != nullptr && talking->IsGreetingAvaible()) {
        talking->TalkPhraseOfType(TalkingObject::PhraseType::Greeting);
    }
}

void CharacterSensor::OnTriggerStay(engine::Collider* other) {
    if (other == nullptr) {
        return;
    }
    if (TouchWhileWalking) {
        PlayerInteractionsManager* manager = PlayerInteractionsManager::Instance();
        const CharacterController::Player* body = manager != nullptr ? manager->Player() : nullptr;
        // With no manager or no body the touch still goes out; only a body known to be flying
        // holds it back.
        if (body == nullptr || !body->IsFlying()) {
            TouchWhileWalking(*other);
        }
    }
    auto* vehicle = other->GetComponentInParent<DrivableVehicle>();
    PlayerInteractionsManager* interactions =
        vehicle != nullptr ? PlayerInteractionsManager::Instance() : nullptr;
    if (interactions == nullptr) {
        return;
    }
    const CharacterController::Player* body = interactions->Player();
    if (body != nullptr && body->MoveToCar) {
        interactions->AddObstacle(vehicle);
    } else {
        interactions->NewNearestVehicle(vehicle);
    }
}

} // namespace Game::Character
