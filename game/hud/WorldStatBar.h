#pragma once

#include "engine/core/Ptr.h"
#include "game/characters/CharacterStatDisplay.h"

#include <vector>

namespace engine {
class GameObject;
class TextMesh;
class Transform;
} // namespace engine

// A health bar floating over a character: a front sprite scaled on x and "nn/100", facing the
// camera; hidden at zero and at full health.
class WorldStatBar : public Game::Character::Stats::CharacterStatDisplay {
public:
    static constexpr const char* ofHundredString = "/100";

    WorldStatBar();

    // The camera, the text and the children, when not set.
    void Start() override;
    void UpdateDisplayValue() override;
    void OnChanged(float /*amount*/) override {}

    engine::Ptr<engine::Transform> CamTrf;
    engine::Ptr<engine::Transform> SpriteFrontTrf;
    engine::Ptr<engine::TextMesh> TextMesh;
    float percentage = 0.0f;
    std::vector<engine::Ptr<engine::GameObject>> Children;
    bool isSetActive = true;

private:
    void SetChildrenActive(bool active);
};
