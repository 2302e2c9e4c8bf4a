#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "game/characters/DamageType.h"

#include <vector>

namespace engine {
class GameObject;
}

// Runs the player's death and respawn. For now the special ragdolls by damage type and the
// resurrection callbacks.
class PlayerDieManager : public engine::Component {
public:
    using DamageType = Game::Character::CharacterController::DamageType;
    using PlayerResurrect = engine::Delegate<void(float time)>;

    // A special ragdoll template for one damage type.
    struct RagdolChanger {
        DamageType LastHitDamageType = DamageType::Instant;
        engine::Ptr<engine::GameObject> ChangedRagdoll;
    };

    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static PlayerDieManager* Instance();

    void Awake() override;

    // The player has died; the death screen and the respawn come with the death flow.
    void OnPlayerDie() { isDied = true; }

    // The ragdoll of the first changer of that damage type, or null.
    [[nodiscard]] engine::GameObject* GetSpecificRagdoll(DamageType lastDamageType) const;

    std::vector<RagdolChanger> RagdolChangers;
    bool isDied = false;
    // Called with the game time of the respawn.
    PlayerResurrect PlayerResurrectEvent;

private:
    static engine::Ptr<PlayerDieManager> instance;
};
