#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Slider;
class Text;
} // namespace engine::ui

class Achievement;
struct AchievmentInfo;

// One line of an achievement list: name, description and icon, and with the progress known
// its slider ("counter / target", none for a target of 0) and whether it is done.
class AchievementPanelItem : public engine::Component {
public:
    void Init(const Achievement& achievement);
    void Init(const AchievmentInfo& info);

    engine::Ptr<engine::ui::Text> nameText;
    engine::Ptr<engine::ui::Text> descriptionText;
    engine::Ptr<engine::ui::Image> icon;
    engine::Ptr<engine::ui::Slider> progressSlider;
    engine::Ptr<engine::ui::Text> statusText;
    engine::Ptr<engine::GameObject> DoneContrainer;
    engine::Ptr<engine::GameObject> NotDoneContainer;
};
