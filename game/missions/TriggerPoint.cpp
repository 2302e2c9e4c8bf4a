/*
 * Reports characters entering a trigger volume through m_OnCharacterEnter; in once mode the first
 * entry also disables the collider, and a delayed reset enables it again and raises
 * m_OnTriggerReset.
 */
#include "game/missions/TriggerPoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterSensor.h"

namespace Game::Mission {

void TriggerPoint::RegisterMethods(engine::MethodTable& table) {
    table.Add("OnReset", &TriggerPoint::OnReset);
}

void TriggerPoint::Awake() {
    if (!m_Collider) {
        m_Collider = GetComponent<engine::Collider>();
    }
}

void TriggerPoint::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || other->GetComponent<Game::Character::CharacterSensor>() == nullptr) {
        return;
    }
    if (triggered && m_Once) {
        return;
    }
    triggered = true;
    if (m_Once) {
        if (engine::Collider* collider = m_Collider.get()) {
            collider->SetEnabled(false);
        }
    }
    // Raised last, so listeners already see Triggered() true.
    m_OnCharacterEnter.Invoke();
}

void TriggerPoint::Reset() {
    // Found by the name added in RegisterMethods, so the two strings must match.
    Invoke("OnReset", ResetDelay);
}

void TriggerPoint::OnReset() {
    triggered = false;
    if (engine::Collider* collider = m_Collider.get()) {
        collider->SetEnabled(true);
    }
    m_OnTriggerReset.Invoke();
}

} // namespace Game::Mission
