/*
 * Animates a mark's icon colour every frame and keeps its distance label current.
 */
#include "game/traffic/UIMarkView.h"

#include "engine/time/Time.h"
#include "engine/ui/Text.h"

#include <string>

namespace Game::GlobalComponent {

void UIMarkView::Update() {
    SetIconColor(
        engine::Color::Lerp(m_ColorA, m_ColorB, m_Curve.Evaluate(engine::Time::unscaledTime())));
}

void UIMarkView::UpdateDistanceLabel(float dist) {
    // The cast drops the fraction, so 12.9 reads "12 M" and the text is not rebuilt until the
    // whole number changes.
    const int metres = static_cast<int>(dist);
    if (metres == lastDistance) {
        return;
    }
    lastDistance = metres;
    if (engine::ui::Text* label = m_DistanceLabel.get()) {
        label->SetText(std::to_string(metres) + " M");
    }
}

} // namespace Game::GlobalComponent
