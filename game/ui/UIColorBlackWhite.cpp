/*
 * Feeds mixFactor to the material; the base class calls Initialize after making the material and
 * UpdateShader on each update.
 */
#include "game/ui/UIColorBlackWhite.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Graphic.h"

void UIColorBlackWhite::Initialize() {
    mixColorParameterID = engine::Shader::PropertyToID(m_MixColorPropertyName);
}

void UIColorBlackWhite::UpdateShader() {
    uispriteRenderer->material()->SetFloat(mixColorParameterID, mixFactor);
}
