#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

class MenuPanelManager;

// In the menu: until a device test has decided, hides the menu's first panel and loads the
// test scene with the loader beside it.
class PerformanceDetectingManager : public engine::Component {
public:
    void Start() override;

    engine::Ptr<::MenuPanelManager> MenuPanelManager;
};
