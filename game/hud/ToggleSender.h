#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

namespace engine::ui {
class ToggleGroup;
}

// The paint panel's colour picker: sends the colour of the chosen toggle to the paint.
class ToggleSender : public engine::Component {
public:
    // The toggles' handler by name: "SendParameters".
    static void RegisterMethods(engine::MethodTable& table);

    // The graphic colour of the first active toggle of ColorGroup, to ColorManager.
    void SendParameters();

    engine::Ptr<engine::ui::ToggleGroup> ColorGroup;
    engine::Ptr<engine::ui::ToggleGroup> DesignGroup;
};
