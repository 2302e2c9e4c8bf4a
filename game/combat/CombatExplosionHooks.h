#pragma once

#include "game/weapons/ExplosionHooks.h"

// The blast's answers from the bodies and the props: what a collider is to a blast, and the
// damage and throw each kind takes.
class CombatExplosionHooks : public ExplosionHooks {
public:
    // Makes these the blasts' hooks.
    static void Install();

    [[nodiscard]] bool PlayerTransforming() const override;
    ExplodableTypes GetExplodableType(engine::Collider* collider,
                                      engine::Component*& target) const override;
    void Explode(Explosion& explosion, ExplodableTypes type,
                 engine::Component* target) const override;
};
