#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <string>

namespace engine::ui {
class Button;
}

// Clicks its UI button when the named virtual button goes down.
class InputButton : public engine::Component {
public:
    std::string InputButtonName;
    engine::Ptr<engine::ui::Button> button;

    void Update() override;
};
