/*
 * Keeps the list of camera effects and steps the playing ones. Create turns a type value into a
 * component on this object, and PostUpdate walks the registered list, so an effect that is not
 * registered gets no step from here.
 */
#include "game/camera/EffectManager.h"

#include "game/camera/Earthquake.h"
#include "game/camera/ExplosionCFX.h"
#include "game/camera/FireKick.h"
#include "game/camera/No.h"
#include "game/camera/SprintShake.h"
#include "game/camera/Stomp.h"
#include "game/camera/Yes.h"

#include <algorithm>

namespace Game::Character::Effects {

void EffectManager::Awake() {
    instance = this;
    effects.clear();
}

// A component already on the object is returned as it is, without Register or Init, so repeated
// calls for one type share a single effect.
CameraEffect* EffectManager::Create(CameraEffects::Type type) {
    switch (type) {
    case CameraEffects::Type::Explosion:
        return Create<ExplosionCFX>();
    case CameraEffects::Type::Stomp:
        return Create<Stomp>();
    case CameraEffects::Type::Earthquake:
        return Create<Earthquake>();
    case CameraEffects::Type::Yes:
        return Create<Yes>();
    case CameraEffects::Type::No:
        return Create<No>();
    case CameraEffects::Type::FireKick:
        return Create<FireKick>();
    case CameraEffects::Type::SprintShake:
        return Create<SprintShake>();
    }
    return nullptr;
}

void EffectManager::Register(CameraEffect* effect) {
    if (effect != nullptr) {
        effects.emplace_back(effect);
    }
}

void EffectManager::Delete(CameraEffect* effect) {
    // Removes the first match from the list and ignores an unknown effect; the component itself is
    // not destroyed.
    const auto it = std::find(effects.begin(), effects.end(), effect);
    if (it != effects.end()) {
        effects.erase(it);
    }
}

void EffectManager::PostUpdate() {
    // By index: an effect's step may create another.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        CameraEffect* effect = effects[i].get();
        // The null test comes first because entries are Ptr handles that can be empty.
        if (effect != nullptr && effect->Playing) {
            effect->Step();
        }
    }
}

void EffectManager::StopAll() {
    for (const engine::Ptr<CameraEffect>& effect : effects) {
        if (effect) {
            effect->Playing = false;
            // OnStop runs even for effects that were not playing, so overrides must tolerate a
            // call without a preceding OnPlay.
            effect->OnStop();
        }
    }
}

} // namespace Game::Character::Effects
