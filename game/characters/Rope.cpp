#include "game/characters/Rope.h"

#include "engine/render/LineRenderer.h"

void Rope::Disable() {
    state = State::disabled;
    if (auto* line = GetComponent<engine::LineRenderer>()) {
        line->SetEnabled(false);
    }
}
