/*
 * Shows a boss's icon, title and health, and shakes the holder after a hit. SetSliderValue
 * restarts m_TimerShake, and Update runs it from 0 to 1 through the two curves.
 */
#include "game/missions/BossView.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Game::Mission::UI {

void BossView::OnEnable() {
    // 1 means at rest, so a shake cut short by disabling doesn't resume.
    m_TimerShake = 1.0f;
}

void BossView::Update() {
    engine::Transform* holder = m_Holder.get();
    if (holder == nullptr) {
        return;
    }
    if (m_TimerShake < 1.0f) {
        holder->SetLocalPosition(engine::Vector3(m_ShakeX.Evaluate(m_TimerShake),
                                                 m_ShakeY.Evaluate(m_TimerShake), 0.0f) *
                                 m_ShakePower);
        // With m_ShakeSpeed 2 the timer covers 0 to 1 in half a second; the next Update then puts
        // the holder back at zero.
        m_TimerShake += engine::Time::deltaTime() * m_ShakeSpeed;
    } else {
        holder->SetLocalPosition(engine::Vector3::zero);
    }
}

void BossView::SetIcon(const std::shared_ptr<engine::Sprite>& icon) {
    if (engine::ui::Image* image = m_Icon.get()) {
        image->SetSprite(icon);
    }
}

void BossView::SetTitle(const std::string& title) {
    if (engine::ui::Text* text = m_Title.get()) {
        text->SetText(title);
    }
}

void BossView::SetSliderValue(float value) {
    if (engine::ui::Slider* slider = m_Slider.get()) {
        slider->SetValue(value);
    }
    if (value < 1.0f) {
        m_TimerShake = 0.0f;
    }
}

} // namespace Game::Mission::UI
