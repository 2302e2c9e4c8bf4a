#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/AnimationCurve.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
class Transform;
} // namespace engine
namespace engine::ui {
class Image;
class Slider;
class Text;
} // namespace engine::ui

namespace Game::Mission::UI {

// The boss's health bar: icon, name and a slider that shakes its holder on each hit.
class BossView : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

    void SetIcon(const std::shared_ptr<engine::Sprite>& icon);
    void SetTitle(const std::string& title);
    // Below 1 the holder shakes again.
    void SetSliderValue(float value);

    engine::Ptr<engine::ui::Image> m_Icon;
    engine::Ptr<engine::ui::Text> m_Title;
    engine::Ptr<engine::ui::Slider> m_Slider;
    engine::Ptr<engine::Transform> m_Holder;
    engine::AnimationCurve m_ShakeX;
    engine::AnimationCurve m_ShakeY;
    float m_ShakePower = 1.0f;
    float m_ShakeSpeed = 1.0f;
    float m_TimerShake = 1.0f;
};

} // namespace Game::Mission::UI
