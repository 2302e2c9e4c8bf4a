#include "game/ui/BackButton.h"

#include "engine/scene/World.h"

namespace {
struct BackButtonState {
    bool active = true;
};
} // namespace

bool BackButton::BackButtonsActive() {
    return engine::World::Current().Service<BackButtonState>().active;
}

void BackButton::SetBackButtonsActive(bool active) {
    engine::World::Current().Service<BackButtonState>().active = active;
}
