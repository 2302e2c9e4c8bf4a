/*
 * Passes the band's position, width and emission to the material on each update, through property
 * ids looked up once per enabling.
 */
#include "game/ui/UIColorShine.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Graphic.h"

void UIColorShine::Initialize() {
    locationParameterID = engine::Shader::PropertyToID(m_LocationPropertyName);
    widthParameterID = engine::Shader::PropertyToID(m_ShineWidthPropertyName);
    emissionParameterID = engine::Shader::PropertyToID(m_EmissionPropertyName);
}

void UIColorShine::UpdateShader() {
    // The base Update has already checked the renderer and its material, so neither is tested
    // here.
    const auto material = uispriteRenderer->material();
    material->SetFloat(locationParameterID, shinePositon);
    material->SetFloat(widthParameterID, shineWidth);
    material->SetFloat(emissionParameterID, shineEmission);
}
