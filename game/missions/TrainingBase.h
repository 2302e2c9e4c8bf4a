#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Game::GlobalComponent::Training {

// A tutorial hint: the text shown over the UI element it explains. This kind pauses the game
// while it shows and ends with a tap on the hint panel.
class TrainingBase : public engine::Component {
public:
    [[nodiscard]] virtual std::string GetContinueMessage() const;
    virtual void StartTraining();
    virtual void EndTraining();
    virtual void ClickOnPanel();

    // The completion key.
    std::string TrainingName;
    engine::Ptr<engine::RectTransform> ObjectForActive;
    std::string ObjectDescription;
    float AdditionalPointerScalling = 0.0f;

protected:
    bool timeWasFreezed = false;
};

} // namespace Game::GlobalComponent::Training
