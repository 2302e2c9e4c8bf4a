/*
 * Animates a highlight by writing a renderer's property block each frame.
 */
#include "game/shop/CircleHighlight.h"

#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

void CircleHighlight::Update() {
    if (!m_Renderer) {
        return;
    }
    if (!m_PropertyBlock) {
        m_PropertyBlock.emplace();
    }
    // Starts from the renderer's current block, so writing it back keeps the other properties it
    // held.
    m_Renderer->GetPropertyBlock(*m_PropertyBlock);
    // Repeat wraps the value: at speed 1, 2.75 s gives 0.75, and 3 s starts again at 0.
    m_PropertyBlock->SetFloat("_Progress",
                              engine::Mathf::Repeat(engine::Time::unscaledTime() * m_Speed, 1.0f));
    if (m_ControlSpriteRender) {
        m_PropertyBlock->SetColor("_Color", m_ControlSpriteRender->color());
    }
    m_Renderer->SetPropertyBlock(*m_PropertyBlock);
}
