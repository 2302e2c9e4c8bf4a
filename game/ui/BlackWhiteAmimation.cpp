/*
 * Moves the colour component's mixFactor towards a target that SetBlackWhite sets, a fraction of
 * the remaining gap each frame.
 */
#include "game/ui/BlackWhiteAmimation.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/ui/UIColorBlackWhite.h"

void BlackWhiteAmimation::RegisterMethods(engine::MethodTable& table) {
    table.Add("SetBlackWhite", &BlackWhiteAmimation::SetBlackWhite);
}

void BlackWhiteAmimation::Awake() {
    m_UIColor = GetComponent<UIColorBlackWhite>();
}

void BlackWhiteAmimation::SetBlackWhite(bool value) {
    targetFactor = value ? 1.0f : 0.0f;
}

void BlackWhiteAmimation::Update() {
    // Looks again if Awake found no component.
    if (!m_UIColor) {
        m_UIColor = GetComponent<UIColorBlackWhite>();
    }
    // With speed 1 and 0.02 s frames, 0 goes to 0.02, then 0.0396, slowing near 1.
    if (m_UIColor) {
        m_UIColor->mixFactor = engine::Mathf::Lerp(m_UIColor->mixFactor, targetFactor,
                                                   engine::Time::unscaledDeltaTime() * speed);
    }
}
