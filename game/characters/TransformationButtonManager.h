#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <memory>

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
}

// Holds the image of the on-screen transformation button.
class TransformationButtonManager : public engine::Component {
public:
    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static TransformationButtonManager* Instance();

    void Awake() override;

    // The button shows the sprite of the current robot.
    void ChangeSprite(const std::shared_ptr<engine::Sprite>& sprite);

    engine::Ptr<engine::ui::Image> ButtonImage;

private:
    static inline engine::Ptr<TransformationButtonManager> instance;
};
