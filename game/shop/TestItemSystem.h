#pragma once

#include "engine/core/Component.h"

// A debugging aid on the registry: switch ShowItems on to log every registered item, ClearItems
// to empty the registry. Each switch goes off again once it ran.
class TestItemSystem : public engine::Component {
public:
    void Update() override;

    // The count, then "name {0} ID {1}" per item.
    void ShowAllItems();
    void ClearAllItems();

    bool ShowItems = false;
    bool ClearItems = false;
};
