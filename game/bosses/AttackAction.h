#pragma once

#include "game/bosses/Action.h"

namespace Game::Mission::Boss {

// Stands or walks on as asked, turns to the target (even during an attack) and asks for weapon
// indexWeapon.
class AttackAction : public Action {
public:
    void Act(StateController& controller) override;
    int indexWeapon = 0;
    bool stopMove = false;
    bool rotateToTarget = false;

    static void Reflect(engine::TypeBuilder<AttackAction>& type) {
        type.Name("AttackAction")
            .Base<Action>()
            .Field("indexWeapon", &AttackAction::indexWeapon)
            .Field("stopMove", &AttackAction::stopMove)
            .Field("rotateToTarget", &AttackAction::rotateToTarget);
    }
};

} // namespace Game::Mission::Boss
