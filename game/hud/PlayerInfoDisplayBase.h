#pragma once

#include "engine/core/Component.h"
#include "game/characters/PlayerInfoManager.h"

// A HUD display of one player value: reads it at creation and follows its changes.
class PlayerInfoDisplayBase : public engine::Component {
public:
    [[nodiscard]] virtual PlayerInfoType GetInfoType() const = 0;
    virtual void Display() = 0;

    // Subscribes to the value's changes, reads it and shows it.
    void Awake() override;
    void OnChangeValue(int newValue);

    // The last known value.
    int InfoValue = 0;
};
