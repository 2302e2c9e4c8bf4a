#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "game/camera/CameraEffect.h"
#include "game/camera/CameraEffects.h"

#include <vector>

namespace Game::Character::Effects {

// Holds the camera effects, creates them on demand and runs the playing ones once a frame
// after the camera mode and the pose blend (the camera manager calls PostUpdate).
class EffectManager : public engine::Component {
public:
    [[nodiscard]] static EffectManager* Instance() { return instance.get(); }

    void Awake() override;

    // The T on the manager's object (set up with its values there), else a new one with its
    // construction defaults, registered and initialised.
    template <class T> T* Create() {
        if (T* found = GetComponent<T>()) {
            return found;
        }
        T* effect = gameObject()->AddComponent<T>();
        Register(effect);
        effect->Init();
        return effect;
    }
    // Create<T> for the kinds 0 to 6; null for any other value.
    CameraEffect* Create(CameraEffects::Type type);
    void Register(CameraEffect* effect);
    void Delete(CameraEffect* effect);
    // Runs the step of every playing effect, in registration order.
    void PostUpdate();
    void StopAll();

    [[nodiscard]] const std::vector<engine::Ptr<CameraEffect>>& Effects() const { return effects; }

    static inline engine::Ptr<EffectManager> instance;

private:
    std::vector<engine::Ptr<CameraEffect>> effects;
};

} // namespace Game::Character::Effects
