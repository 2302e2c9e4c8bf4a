/*
 * Builds the daily gift: two templates, one for a day in the list and one for a line of gift
 * contents, and the panel with the manager that uses them. RegisterDailyGift must run first, since
 * BuildDailyGift fetches both templates and gives up without them. The gift table is turned into
 * the manager's bonuses, and the medicine kit is looked up among the shop's items. The manager and
 * the info panel component share the line template, the container for the lines and the take
 * button.
 */
#include "content/scenes/DailyGift.h"

#include "content/scenes/PlayerManagers.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/missions/DailyBonusUIButton.h"
#include "game/missions/DailyBonusesManager.h"
#include "game/shop/GameItem.h"
#include "game/shop/ItemsManager.h"
#include "game/ui/BonusInfoPanelManager.h"
#include "game/ui/BonusInfoPrimitive.h"

namespace content::scenes {

namespace {

using engine::Color;
using engine::GameObject;

// One day of the cycle; the seventh gives the medicine kit.
struct GiftDay {
    // The three parts are independent and default to nothing, so a day may give several at once:
    // the sixth gives 3000 money and 15 gems.
    int money = 0;
    int gems = 0;
    bool item = false;
};
// Index 0 is the first day. The size is fixed by DailyGiftDays, so an extra row fails to compile,
// but a missing one would silently become a day with no gift.
constexpr GiftDay Cycle[DailyGiftDays] = {
    {500, 0, false}, {1000, 0, false},  {0, 5, false}, {2000, 0, false},
    {0, 10, false},  {3000, 15, false}, {0, 0, true},
};
// These colours tell a waiting day from a taken one; each is turned into a plain sprite when the
// bonuses are filled in.
const Color WaitingColor(0.95f, 0.75f, 0.2f, 1.0f);
const Color TakenColor(0.4f, 0.4f, 0.4f, 1.0f);

// For use inside templates: the object is created without naming a scene and is hung on the
// template's root. TextAt is the counterpart for objects built straight into a scene.
engine::ui::Text* TextOn(GameObject& root, const char* name, const engine::Vector2& at,
                         const engine::Vector2& size) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(root.transform(), false);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    auto* text = object->AddComponent<engine::ui::Text>();
    // Labels let touches through, so that text lying over a button does not swallow its click.
    text->SetRaycastTarget(false);
    return text;
}

engine::ui::Text* TextAt(engine::Scene& scene, const char* name, GameObject* parent,
                         const engine::Vector2& at, const engine::Vector2& size) {
    auto* text = ui::Panel(scene, name, parent, at, size)->AddComponent<engine::ui::Text>();
    text->SetRaycastTarget(false);
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

// Works for both the horizontal and the vertical group, as they share these fields. With control
// and expansion off, the group only places its children, and each keeps the size its template gave
// it. Seven entries of 140 with gaps of 30 need 7 * 140 + 6 * 30 = 1160, which fits the list's
// 1240.
template <class Group> Group* Stacked(GameObject* object, float spacing) {
    auto* layout = object->AddComponent<Group>();
    layout->spacing = spacing;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return layout;
}

// The registry's items are listed at the shop's start; until then they are its children.
GameItem* MedicineKit() {
    // Null means either that there is no shop registry or that no item has the ID. The caller logs
    // one message for both.
    const ItemsManager* items = ItemsManager::Instance();
    if (items == nullptr) {
        return nullptr;
    }
    for (GameItem* item : items->gameObject()->GetComponentsInChildren<GameItem>(true)) {
        if (item->ID == MedicineItemID) {
            return item;
        }
    }
    return nullptr;
}

} // namespace

void RegisterDailyGift(engine::World& world) {
    // Its button shows that day's gift; the image shows whether it was taken.
    world.RegisterTemplate(DailyGiftEntryTemplate, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({140.0f, 140.0f});
        auto* entry = root.AddComponent<DailyBonusUIButton>();
        // The image sits on the same object as the button and the entry component, so the whole
        // square of 140 by 140 is the entry.
        entry->Image = root.AddComponent<engine::ui::Image>();
        // The listener is bound by method name, so renaming OnClick means changing this string as
        // well; the compiler will not notice.
        root.AddComponent<engine::ui::Button>()->onClick.AddPersistentListener(entry, "OnClick");
    });
    world.RegisterTemplate(DailyGiftLineTemplate, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({480.0f, 60.0f});
        auto* line = root.AddComponent<BonusInfoPrimitive>();
        GameObject* icon = GameObject::Create("Icon");
        icon->transform()->SetParent(root.transform(), false);
        auto* iconRect = icon->AddComponent<engine::RectTransform>();
        // Offsets are from the line's centre. The icon covers -226 to -174 and the text -150 to
        // 230, so they do not overlap and both stay inside the line's half width of 240.
        iconRect->SetAnchoredPosition({-200.0f, 0.0f});
        iconRect->SetSizeDelta({52.0f, 52.0f});
        line->IconImage = icon->AddComponent<engine::ui::Image>();
        line->IconImage->SetRaycastTarget(false);
        line->InfoText = TextOn(root, "Text", {40.0f, 0.0f}, {380.0f, 56.0f});
    });
}

void BuildDailyGift(engine::Scene& scene, GameObject& managers) {
    GameObject* game = GameObject::Find("UI/Canvas/Game");
    engine::World& world = engine::World::Current();
    GameObject* entry = world.GetTemplate(DailyGiftEntryTemplate);
    GameObject* line = world.GetTemplate(DailyGiftLineTemplate);
    // Everything the build depends on is checked before the first object is made, so a failure
    // leaves no half-built panel behind.
    if (game == nullptr || entry == nullptr || line == nullptr) {
        engine::Log::Error("Daily gift: no game canvas or no gift templates");
        return;
    }
    // Over the whole screen, so nothing under it takes a touch while the gift is offered.
    GameObject* panel = ui::Panel(scene, "DailyGift", game, {}, {});
    auto* rect = panel->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    panel->AddComponent<engine::ui::Image>()->SetColor(Color(0.05f, 0.05f, 0.1f, 0.92f));
    TextAt(scene, "Title", panel, {0.0f, 380.0f}, {800.0f, 80.0f})->SetText("每日奖励");

    GameObject* list = ui::Panel(scene, "List", panel, {0.0f, 170.0f}, {1240.0f, 200.0f});
    auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
    // The days form a single row, so the list scrolls sideways only.
    scroll->vertical = false;
    GameObject* content = ui::Panel(scene, "Content", list, {}, {1240.0f, 200.0f});
    Stacked<engine::ui::HorizontalLayoutGroup>(content, 30.0f);
    // The scrolled rect is the one that carries the layout group, so the entries placed by the
    // group move together with the scroll.
    scroll->content = content->GetComponent<engine::RectTransform>();

    GameObject* lines = ui::Panel(scene, "Lines", panel, {0.0f, -90.0f}, {520.0f, 220.0f});
    // Three content lines of 60 with gaps of 8 take 196, inside the container's height of 220.
    Stacked<engine::ui::VerticalLayoutGroup>(lines, 8.0f);

    // The manager lives on the managers object and not on the panel, so deactivating the panel at
    // the end does not deactivate it too.
    auto* manager = managers.AddComponent<DailyBonusesManager>();
    manager->BonusListRect = scroll;
    manager->EmptyBonus = entry;
    manager->InfoPrimitivePrefab = line;
    manager->ContentContainer = lines->transform();
    manager->GetBonusButton =
        ui::Button(scene, "Take", panel, "领取", {0.0f, -330.0f}, manager, "ProceedCurrentBonus")
            ->gameObject();
    GameItem* kit = MedicineKit();
    for (const GiftDay& day : Cycle) {
        // The reference is only good until the next emplace_back, which may move the vector's
        // storage, so it is used within this pass and not kept.
        DailyBonus& bonus = manager->Bonuses.emplace_back();
        bonus.Icon = ui::SolidSprite(WaitingColor);
        bonus.ReceivedIcon = ui::SolidSprite(TakenColor);
        bonus.Money = day.money;
        bonus.Gems = day.gems;
        // A missing kit leaves Item unset but still adds the day, so the cycle keeps its seven
        // entries. The error comes once, after the loop.
        if (day.item) {
            bonus.Item = kit;
        }
    }
    if (kit == nullptr) {
        engine::Log::Error("Daily gift: the seventh day's medicine kit is not in the shop");
    }

    auto* info = panel->AddComponent<BonusInfoPanelManager>();
    info->InfoPrimitivePrefab = line;
    info->GetBonusButton = manager->GetBonusButton;
    // The same Lines object as above; this component takes the game object, where the manager
    // takes its transform.
    info->ContentContainer = lines;
    panel->SetActive(false);
}

} // namespace content::scenes
