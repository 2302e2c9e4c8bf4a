#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace engine {

// The registry's button component: UI events bound in scene data press and release the
// virtual button `Name` (or set it as an axis) by calling these methods by name.
class ButtonHandler : public Component {
public:
    std::string Name;

    void SetDownState();
    void SetUpState();
    void SetAxisPositiveState();
    void SetAxisNeutralState();
    void SetAxisNegativeState();
    // The same for another name, for components that hold several buttons.
    void SetDownState(std::string_view name);
    void SetUpState(std::string_view name);

    static void RegisterMethods(MethodTable& table);
};

} // namespace engine
