/*
 * Declares the shine effect's settings, which the base class's enable and update steps hand to the
 * shader.
 */
#pragma once

#include "game/ui/UISpriteColorBase.h"

#include <string>

// A bright band across the graphic at `shinePositon`.
class UIColorShine final : public UISpriteColorBase {
public:
    // The names are read only in Initialize, so a change takes effect at the next enabling; the
    // values below are read on every update.
    std::string m_LocationPropertyName = "_ShineLocation";
    std::string m_ShineWidthPropertyName = "_ShineWidth";
    std::string m_EmissionPropertyName = "_EmissionGain";
    float shinePositon = 0.0f;
    float shineWidth = 0.01f;
    float shineEmission = 0.3f;

protected:
    void Initialize() override;
    void UpdateShader() override;

private:
    int locationParameterID = 0;
    int widthParameterID = 0;
    int emissionParameterID = 0;
};
