#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <memory>
#include <string>

namespace engine {
class Shader;
namespace ui {
class Graphic;
}
} // namespace engine

// A material effect on the UI graphic of its object: while enabled the graphic draws with a
// material of the effect's own "UISprite/<kind>" shader, keeping the colour and texture
// placement of the material it had; disabled, it goes back to the default.
class UISpriteColorBase : public engine::Component {
public:
    engine::Ptr<engine::ui::Graphic> uispriteRenderer;
    // Set by scene data, else the registered "UISprite/<kind>".
    std::shared_ptr<engine::Shader> m_Shader;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The kind's name ("UIColorBlackWhite").
    [[nodiscard]] std::string ShortName() const;

protected:
    virtual void Initialize() {}
    virtual void UpdateShader() = 0;

private:
    [[nodiscard]] bool CreateMaterial();
};
