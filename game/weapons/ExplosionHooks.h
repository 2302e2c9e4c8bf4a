#pragma once

#include "game/weapons/ExplodableTypes.h"

#include <memory>

namespace engine {
class Collider;
class Component;
} // namespace engine

class Explosion;

// What a blast asks of the bodies, the props and the player above the weapons. game/combat
// installs the real answers at start-up; until then a blast finds nothing to hurt.
class ExplosionHooks {
public:
    virtual ~ExplosionHooks() = default;

    // The installed hooks, else the empty world's.
    [[nodiscard]] static ExplosionHooks& Get();
    // Replaces the installed hooks (null: back to the empty world's).
    static void Install(std::unique_ptr<ExplosionHooks> hooks);

    // The player's robot is between its forms.
    [[nodiscard]] virtual bool PlayerTransforming() const;
    // What the collider's object is to a blast, first match wins; target is the component
    // found (none for None).
    virtual ExplodableTypes GetExplodableType(engine::Collider* collider,
                                              engine::Component*& target) const;
    // Hurts and throws one target, with the blast's values for it already set.
    virtual void Explode(Explosion& explosion, ExplodableTypes type,
                         engine::Component* target) const;
};
