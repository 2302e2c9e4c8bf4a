/*
 * Assembles canvas elements in code. Panel is the base that Stretched, Label and Button build on:
 * it makes the object, gives it a RectTransform and places it under its parent. Button also relies
 * on the child name that Label uses. The solid texture and sprite helpers stand apart from these
 * and fill in for art.
 */
#include "content/scenes/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

// The RectTransform goes on before the canvas parts, and the object stays without a parent, as a
// root canvas should.
engine::GameObject* Canvas(engine::Scene& scene, const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create(name, scene);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::ui::CanvasScaler>();
    root->AddComponent<engine::ui::GraphicRaycaster>();
    return root;
}

engine::GameObject* Panel(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                          const engine::Vector2& position, const engine::Vector2& size) {
    engine::GameObject* object = engine::GameObject::Create(name, scene);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // The parent must not be null. It is set before the position and size, and without keeping the
    // world pose, so the values below are read in the parent's space.
    rect->SetParent(parent->transform(), false);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

engine::GameObject* Stretched(engine::Scene& scene, const std::string& name,
                              engine::GameObject* parent) {
    // With the anchors on opposite corners, the size delta is added to the parent's size: a 1280
    // by 720 parent and a delta of zero give 1280 by 720, and the child follows later resizes.
    engine::GameObject* object = Panel(scene, name, parent, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    return object;
}

void Label(engine::Scene& scene, engine::GameObject* parent, const std::string& text) {
    // The child is named "Text" because Button looks it up by that name.
    engine::GameObject* object = Panel(scene, "Text", parent, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    object->AddComponent<engine::ui::Text>()->SetText(text);
}

engine::ui::Button* Button(engine::Scene& scene, const std::string& name,
                           engine::GameObject* parent, const std::string& label,
                           const engine::Vector2& position, engine::Component* target,
                           const std::string& method) {
    engine::GameObject* object = Panel(scene, name, parent, position, {240.0f, 80.0f});
    // The image is the button's face and the graphic that taps land on.
    object->AddComponent<engine::ui::Image>();
    auto* button = object->AddComponent<engine::ui::Button>();
    // The method is found by its name, so a misspelt one is not caught by the compiler.
    button->onClick.AddPersistentListener(target, method);
    Label(scene, object, label);
    // Dark and centred on the light button face.
    if (engine::Transform* text = object->transform()->Find("Text")) {
        auto* caption = text->gameObject()->GetComponent<engine::ui::Text>();
        // 0.196 is about 50 out of 255, a dark grey.
        caption->SetColor(engine::Color(0.196f, 0.196f, 0.196f, 1.0f));
        caption->alignment = engine::TextAnchor::MiddleCenter;
    }
    return button;
}

std::shared_ptr<engine::Texture2D> SolidTexture(const engine::Color& color, int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            texture->SetPixel(x, y, color);
        }
    }
    // The pixel writes stay on the CPU side until Apply, so it comes after the loops.
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Sprite> SolidSprite(const engine::Color& color, int size) {
    const auto side = static_cast<float>(size);
    // The rectangle is in texture pixels: size 8 gives 0, 0, 8, 8, the whole texture.
    return engine::Sprite::Create(SolidTexture(color, size), engine::Rect(0.0f, 0.0f, side, side));
}

} // namespace content::ui
