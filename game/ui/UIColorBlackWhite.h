#pragma once

#include "game/ui/UISpriteColorBase.h"

#include <string>

// Mixes the graphic towards grey by `mixFactor` (0: its colours, 1: grey).
class UIColorBlackWhite : public UISpriteColorBase {
public:
    std::string m_MixColorPropertyName = "_MixFactor";
    float mixFactor = 0.0f;

protected:
    void Initialize() override;
    void UpdateShader() override;

private:
    int mixColorParameterID = 0;
};
