#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

// The on-screen warning: a panel with a line of text.
class DangerIndicator : public engine::Component {
public:
    // The stored indicator; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static DangerIndicator* Instance();

    void Awake() override;

    // Shows the panel with message, unless it is already shown.
    void Activate(const std::string& message);
    // Hides the panel when it is shown.
    void Deactivate();
    [[nodiscard]] bool IsActive() const { return active; }

    engine::Ptr<engine::GameObject> Panel;
    engine::Ptr<engine::ui::Text> Message;

private:
    bool active = false;
    static inline engine::Ptr<DangerIndicator> instance;
};
