/*
 * Makes a station's map icon tappable and recolours it for the metro screen. DrawIcon adds the
 * collider and the button that lead a tap to MarckOnClick, where the first tap chooses the station
 * and the second rides to it. The metro panel drives the sprite and colour setters, which skip a
 * renderer that does not exist yet.
 */
#include "game/traffic/MetroMarkForMiniMap.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/city/MarkButton.h"
#include "game/traffic/Metro.h"
#include "game/traffic/MetroManager.h"
#include "game/traffic/MetroPanel.h"

namespace GC = Game::GlobalComponent;

void MetroMarkForMiniMap::DrawIcon() {
    // Noted before the base call, so the collider and button are added just once, by the call that
    // creates the icon.
    const bool drawn = static_cast<bool>(drawedIcon);
    MarkForMiniMap::DrawIcon();
    if (drawn || !drawedIcon) {
        return;
    }
    normalIconScale = IconScale;
    auto* box = drawedIcon->AddComponent<engine::BoxCollider>();
    engine::Vector3 size(1, 1, 0);
    if (IconImage) {
        size = IconImage->bounds().size();
    }
    // An icon of 1.5 by 1 gets a box of 3 by 2, easier to hit; without an image the box is 2 by 2.
    box->SetSize({size.x * ColliderScaleRate, size.y * ColliderScaleRate, 0.01f});
    drawedIcon->AddComponent<MarkButton>()->Init(this);
}

void MetroMarkForMiniMap::MarckOnClick() {
    GC::MetroManager* manager = GC::MetroManager::InstanceOrNull();
    if (manager == nullptr || !manager->InMetro || !MainMetro) {
        return;
    }
    if (manager->TerminusMetro.get() == MainMetro.get()) {
        manager->TakeTheSubway();
    } else {
        manager->SetTerminus(MainMetro.get());
    }
    if (GC::MetroPanel* panel = GC::MetroPanel::Instance()) {
        panel->CheckSelected();
    }
}

void MetroMarkForMiniMap::SetIconColor(const engine::Color& color) {
    if (iconRenderer) {
        iconRenderer->SetColor(color);
    }
}

engine::Color MetroMarkForMiniMap::IconColor() const {
    return iconRenderer ? iconRenderer->color() : Color;
}

void MetroMarkForMiniMap::Select() {
    SetIconColor(engine::Color::green);
}

void MetroMarkForMiniMap::SetCurrent() {
    // Yellow and red added, as the station colours were tuned.
    SetIconColor(engine::Color(1.0f, 0.92f, 0.016f, 1.0f) + engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

void MetroMarkForMiniMap::DisableSelected() {
    SetIconColor(engine::Color::white);
}

void MetroMarkForMiniMap::SetNormalSprite(const std::shared_ptr<engine::Sprite>& /*sprite*/) {
    if (iconRenderer) {
        iconRenderer->SetSprite(IconImage);
    }
    // normalIconScale is recorded only when the icon is drawn; before that it is 0 and would
    // shrink the mark to nothing.
    if (drawedIcon) {
        IconScale = normalIconScale;
    }
    SetIconColor(engine::Color::white);
}

void MetroMarkForMiniMap::SetMetroSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (iconRenderer) {
        iconRenderer->SetSprite(sprite);
    }
}
