#include "game/characters/CharacterSensor.h"

#include "engine/physics/Collider.h"
#include "game/npc/TalkingObject.h"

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

} // namespace Game::Character
