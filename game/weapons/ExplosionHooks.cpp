#include "game/weapons/ExplosionHooks.h"

namespace {

std::unique_ptr<ExplosionHooks>& Installed() {
    static std::unique_ptr<ExplosionHooks> hooks;
    return hooks;
}

} // namespace

ExplosionHooks& ExplosionHooks::Get() {
    static ExplosionHooks empty;
    std::unique_ptr<ExplosionHooks>& hooks = Installed();
    return hooks ? *hooks : empty;
}

void ExplosionHooks::Install(std::unique_ptr<ExplosionHooks> hooks) {
    Installed() = std::move(hooks);
}

bool ExplosionHooks::PlayerTransforming() const {
    return false;
}

ExplodableTypes ExplosionHooks::GetExplodableType(engine::Collider*,
                                                  engine::Component*& target) const {
    target = nullptr;
    return ExplodableTypes::None;
}

void ExplosionHooks::Explode(Explosion&, ExplodableTypes, engine::Component*) const {}
