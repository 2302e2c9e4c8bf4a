#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

// The blinking on-screen warning ("You are drowning."): a panel with an image and a text line,
// its image fading between MaxAlpha and MinAlpha while it is up.
class DangerIndicator : public engine::Component {
public:
    // The stored indicator; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static DangerIndicator* Instance();

    // Registers itself when no indicator is stored and finds the panel's image.
    void Awake() override;
    void Update() override;

    // Shows the panel with message, unless it is already shown (the first message stays).
    void Activate(const std::string& message);
    // Hides the panel when it is shown.
    void Deactivate();
    [[nodiscard]] bool IsActive() const { return active; }

    engine::Ptr<engine::GameObject> Panel;
    engine::Ptr<engine::ui::Text> Text;
    // Seconds of each fade.
    float Duration = 1.0f;
    float MaxAlpha = 1.0f;
    float MinAlpha = 0.0f;

private:
    bool active = false;
    bool increase = true;
    engine::Ptr<engine::ui::Image> panelImage;
    static inline engine::Ptr<DangerIndicator> instance;
};
