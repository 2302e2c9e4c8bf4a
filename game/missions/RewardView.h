/*
 * Declares a reward line whose two widgets are assigned from outside and filled through its
 * setters.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Game::Mission::UI {

// One reward line of the start window.
class RewardView : public engine::Component {
public:
    // The colour is applied along with the sprite, so each call replaces the earlier tint.
    void SetIcon(const std::shared_ptr<engine::Sprite>& icon, const engine::Color& color);
    void SetTitle(const std::string& title);

    engine::Ptr<engine::ui::Image> m_Icon;
    engine::Ptr<engine::ui::Text> m_Title;
};

} // namespace Game::Mission::UI
