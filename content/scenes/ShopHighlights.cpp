/*
 * Registers the glow and marker templates for the shop guide and builds the guide itself on the
 * HUD canvas. RegisterShopHighlightTemplates has to run first, since BuildShopHighlights fetches
 * both templates from the current world by name. The guide receives the buttons leading into the
 * shop, the buy button and the exit, found by object path or through ShopManager links, so the
 * shop panel must already exist and its object names must match.
 */
#include "content/scenes/ShopHighlights.h"

#include "content/scenes/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/Highlighter.h"
#include "game/shop/ShopManager.h"
#include "game/shop/UIHighlightsManager.h"
#include "game/ui/UIGame.h"

#include <utility>
#include <vector>

namespace content::scenes {

namespace {

using engine::Color;
using engine::GameObject;

const Color GlowColour(1.0f, 0.85f, 0.2f, 0.6f);

// Spread over the parent, `margin` pixels past its edges.
engine::RectTransform* Over(GameObject& object, float margin) {
    // A rect that is already there is reused, so this works both on bare template roots and on
    // objects made by ui::Panel.
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        rect = object.AddComponent<engine::RectTransform>();
    }
    // With the anchors in the parent's corners, the offsets alone set the overhang: a margin of 8
    // on a 100 by 40 button gives 116 by 56.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({-margin, -margin});
    rect->SetOffsetMax({margin, margin});
    return rect;
}

// A picture that never takes the touches meant for the button under it.
engine::ui::Image* Picture(GameObject& object, const Color& colour) {
    auto* image = object.AddComponent<engine::ui::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
}

} // namespace

void RegisterShopHighlightTemplates(engine::World& world) {
    // The glow takes the button's sprite; the arrow points down at it.
    world.RegisterTemplate(HighlightButtonTemplate, [](GameObject& root) {
        Over(root, 8.0f);
        auto* highlighter = root.AddComponent<Highlighter>();
        highlighter->image = Picture(root, GlowColour);
        GameObject* arrow = GameObject::Create("Arrow");
        arrow->transform()->SetParent(root.transform(), false);
        auto* rect = arrow->AddComponent<engine::RectTransform>();
        // Anchored to the middle of the top edge, so the arrow follows the button's size. With a
        // centred pivot, 24 up and 30 high puts its lower edge 9 above the button, just clear of
        // the glow's 8.
        rect->SetAnchorMin({0.5f, 1.0f});
        rect->SetAnchorMax({0.5f, 1.0f});
        rect->SetSizeDelta({30.0f, 30.0f});
        rect->SetAnchoredPosition({0.0f, 24.0f});
        Picture(*arrow, GlowColour);
        highlighter->arrow = arrow;
    });
    world.RegisterTemplate(HighlightMarkerTemplate, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({60.0f, 60.0f});
        Picture(root, Color(1.0f, 0.3f, 0.1f, 0.8f));
    });
}

void BuildShopHighlights(engine::Scene& scene) {
    GameObject* hud = GameObject::Find("UI");
    GameObject* canvas = GameObject::Find("UI/Canvas");
    UIGame* game = hud != nullptr ? hud->GetComponent<UIGame>() : nullptr;
    ShopManager* manager = ShopManager::Instance();
    // Without one of these there is nothing to guide to, so no guide object is made at all.
    if (canvas == nullptr || game == nullptr || !game->ShopPanel || manager == nullptr) {
        engine::Log::Error("Shop highlights: no canvas, pause panel's shop or shop");
        return;
    }
    engine::Transform* shop = game->ShopPanel->transform();
    engine::Transform* pause = shop->parent();
    // The way into the shop: the HUD's pause button, then the pause menu's shop button.
    std::vector<engine::Ptr<GameObject>> ways;
    for (engine::Transform* way :
         {canvas->transform()->Find("Game/Main/PauseButton"),
          pause != nullptr ? pause->Find("PauseMenu/ShopButton") : nullptr}) {
        // A missing button is left out and not stored as null, so the list may hold fewer than two
        // entries and its positions can shift.
        if (way == nullptr) {
            engine::Log::Error("Shop highlights: a button into the shop is missing");
            continue;
        }
        ways.emplace_back(way->gameObject());
    }
    engine::Transform* exit = shop->Find("ExitShopButton");
    // Last on the canvas, so the marker is drawn over the panels.
    GameObject* root = ui::Panel(scene, "Highlights", canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Replaces the zero size given above: the root now covers the whole canvas.
    Over(*root, 0.0f);
    auto* guide = root->AddComponent<UIHighlightsManager>();
    guide->m_ShopButtons = std::move(ways);
    guide->m_BuyShopButton = manager->Links.BuyButton;
    // A shop without an exit button leaves this null and the guide is still built.
    guide->m_ExitShopButton = exit != nullptr ? exit->gameObject() : nullptr;
    engine::World& world = engine::World::Current();
    guide->buttonHighlitsPrefab = world.GetTemplate(HighlightButtonTemplate);
    guide->dinamicHighLightsPrefab = world.GetTemplate(HighlightMarkerTemplate);
}

} // namespace content::scenes
