#pragma once

#include "game/input/ControlPanel.h"

// A panel that switches every stick and pad below it (inactive ones too) with itself.
class CarControlPanel : public ControlPanel {
public:
    void OnOpen() override;
    void OnClose() override;

private:
    void SetSticks(bool on);
};
