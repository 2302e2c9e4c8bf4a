#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/missions/StateUI.h"

#include <vector>

namespace engine {
class Canvas;
class GameObject;
} // namespace engine

namespace Game::GlobalComponent::Training {

// A developer's tool for the tutorial's look: shows only the elements of one interface state
// on a canvas with every image switched off, to check what a step of the tutorial leaves on
// screen. It remembers, when made, which objects under the canvas were on.
class TrainingUIManager : public engine::Component {
public:
    using StateUI = Game::GlobalComponent::Qwest::StateUI;

    struct UIGroup {
        StateUI State = StateUI::Move;
        std::vector<engine::Ptr<engine::GameObject>> UIElement;
    };
    struct ObjectState {
        engine::Ptr<engine::GameObject> object;
        bool active = false;
    };

    // The scene's tool, found on first use; none without one.
    [[nodiscard]] static TrainingUIManager* Instance();

    void Awake() override;

    // Every image under the canvas off; the elements of the groups of that state on, with
    // all their parents.
    void StartTrainig(StateUI state);

    [[nodiscard]] const std::vector<ObjectState>& RecordedObjects() const {
        return recordedObjects;
    }

    engine::Ptr<engine::Canvas> Canvas;
    std::vector<UIGroup> UIGroups;

private:
    std::vector<ObjectState> recordedObjects;

    static inline engine::Ptr<TrainingUIManager> instance;
};

} // namespace Game::GlobalComponent::Training
