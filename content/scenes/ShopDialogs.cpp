/*
 * Builds the shop's four slot dialogs as hidden objects under one dimming placeholder and hands
 * them to the ShopManager. Dialog makes the frame with its item types and close button, Slot adds
 * one button and its helper to the row, and the four builders combine the two and add what is
 * particular to each. The weapon, ability and skin dialogs are appended to
 * Links.DialogPanelPrefabs, while the gem dialog goes into BuyGemsPanel. Clicks are bound by
 * method names given as strings, so a renamed method has to be changed here too.
 */
#include "content/scenes/ShopDialogs.h"

#include "content/scenes/Shop.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopDialogPanel.h"
#include "game/shop/ShopManager.h"
#include "game/store/BuyGemsDialogPanel.h"
#include "game/store/SkinDialogPanel.h"
#include "game/store/SuperPowerDialogPanel.h"
#include "game/weapons/DialogWeaponSlotHelper.h"
#include "game/weapons/WeaponDialogPanel.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace content::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

engine::ui::Text* Label(engine::Scene& scene, const std::string& name, GameObject* parent,
                        const Vector2& position, const std::string& text) {
    GameObject* object = ui::Panel(scene, name, parent, position, {100.0f, 30.0f});
    auto* label = object->AddComponent<engine::ui::Text>();
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Touches pass through the words, so a tap on them still reaches the slot button underneath.
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

// Panel must have a DialogPanelTypes member to take over the list. The object comes back inactive,
// and the callers go on adding slots to it in that state.
template <class Panel>
Panel* Dialog(engine::Scene& scene, const char* name, GameObject* placeholder, ShopManager& manager,
              std::vector<ItemsTypes> types) {
    GameObject* object = ui::Panel(scene, name, placeholder, {0.0f, 0.0f}, {560.0f, 360.0f});
    object->AddComponent<engine::ui::Image>()->SetColor(Color(0.15f, 0.15f, 0.25f, 1.0f));
    auto* panel = object->AddComponent<Panel>();
    panel->DialogPanelTypes = std::move(types);
    ui::Button(scene, "Close", object, "关闭", {0.0f, -140.0f}, &manager, "CloseDialogPanel");
    object->SetActive(false);
    return panel;
}

// A slot button in a row of `count`: its back image, the icon of what the slot holds, and
// the click to its helper.
template <class Helper>
Helper* Slot(engine::Scene& scene, ShopDialogPanel& panel, int index, int count, float size,
             float y) {
    // The row is centred on x = 0 with 10 pixels between slots. Six weapon slots of 70 give a
    // spacing of 80 and run from x = -200 to 200; nine ability slots of 50 run from -240 to 240,
    // so with half a slot on each side they still fit the 560 wide frame.
    const float spacing = size + 10.0f;
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * spacing;
    GameObject* object =
        ui::Panel(scene, "Slot" + std::to_string(index), panel.gameObject(), {x, y}, {size, size});
    object->AddComponent<engine::ui::Image>();
    auto* button = object->AddComponent<engine::ui::Button>();
    auto* helper = object->AddComponent<Helper>();
    button->onClick.AddPersistentListener(helper, "OnClick");
    helper->DialogPanel = &panel;
    helper->SlotIndex = index;
    GameObject* icon =
        ui::Panel(scene, "ItemIcon", object, {0.0f, 0.0f}, {size * 0.75f, size * 0.75f});
    auto* image = icon->AddComponent<engine::ui::Image>();
    image->SetRaycastTarget(false);
    // Switched off at first, so a slot without an icon shows just its back image.
    image->SetEnabled(false);
    helper->ItemIcon = image;
    // Helpers are appended in the order of the calls, so callers must go through the slots from 0
    // upwards to keep the list position equal to SlotIndex.
    panel.DialogHelpers.emplace_back(helper);
    return helper;
}

void WeaponDialog(engine::Scene& scene, GameObject* placeholder, ShopManager& manager) {
    auto* panel = Dialog<WeaponDialogPanel>(scene, WeaponDialogObject, placeholder, manager,
                                            {ItemsTypes::Weapon});
    for (int slot = 0; slot < WeaponDialogSlots; ++slot) {
        Slot<DialogWeaponSlotHelper>(scene, *panel, slot, WeaponDialogSlots, 70.0f, 40.0f);
    }
    // The list receives the live panel built above, still inactive under the placeholder, and not
    // a separate template.
    manager.Links.DialogPanelPrefabs.emplace_back(panel);
}

// Three active, five passive and one unique slot, so that every stored ability slot loads; the
// ability slots' start-up numbers them.
void SuperPowerDialog(engine::Scene& scene, GameObject* placeholder, ShopManager& manager) {
    auto* panel = Dialog<SuperPowerDialogPanel>(scene, SuperPowerDialogObject, placeholder, manager,
                                                {ItemsTypes::Ability});
    constexpr int Slots = 9;
    for (int slot = 0; slot < Slots; ++slot) {
        auto* helper = Slot<DialogSuperpowerSlotHelper>(scene, *panel, slot, Slots, 50.0f, 40.0f);
        // Slots 0 to 2 are active, 3 to 7 passive and 8 unique. The bounds are tied to Slots, so
        // another slot of one kind moves both.
        helper->AbilityTypePanel = slot < 3   ? AbilityType::Active
                                   : slot < 8 ? AbilityType::Passive
                                              : AbilityType::Unique;
    }
    manager.Links.DialogPanelPrefabs.emplace_back(panel);
}

void SkinDialog(engine::Scene& scene, GameObject* placeholder, ShopManager& manager) {
    auto* panel = Dialog<SkinDialogPanel>(scene, SkinDialogObject, placeholder, manager,
                                          {ItemsTypes::Clothes, ItemsTypes::Accessory});
    // The order here is the order of the buttons from left to right, and the count follows from
    // it. Eight slots at a spacing of 65 take 510 pixels; a ninth would need 575 and overrun the
    // 560 wide frame.
    constexpr std::array Shown{SkinSlot::Hat,          SkinSlot::Glass,        SkinSlot::Mask,
                               SkinSlot::Body,         SkinSlot::Arms,         SkinSlot::Foots,
                               SkinSlot::LeftBracelet, SkinSlot::RightBracelet};
    const int count = static_cast<int>(Shown.size());
    for (int slot = 0; slot < count; ++slot) {
        Slot<DialogSkinSlotHelper>(scene, *panel, slot, count, 55.0f, 40.0f)->SlotType =
            Shown[static_cast<std::size_t>(slot)];
    }
    manager.Links.DialogPanelPrefabs.emplace_back(panel);
}

// Three gem offers and the free one; the video button pays for watching a video.
void BuyGemsDialog(engine::Scene& scene, GameObject* placeholder, ShopManager& manager) {
    auto* panel = Dialog<BuyGemsDialogPanel>(scene, BuyGemsDialogObject, placeholder, manager, {});
    struct Offer {
        const char* value;
        const char* price;
    };
    // The free offer has to stay last, because the loop below sets ForFree by position. Its empty
    // price still gets a label, so PriceText is set on each helper.
    constexpr std::array Offers{Offer{"100", "6元"}, Offer{"600", "30元"}, Offer{"1500", "68元"},
                                Offer{"300", ""}};
    const int count = static_cast<int>(Offers.size());
    // Overwritten on each pass, so after the loop it holds the last helper, the one with ForFree
    // set. The video button needs that helper as its target.
    DialogBuyGemsSlotHelper* free = nullptr;
    for (int slot = 0; slot < count; ++slot) {
        auto* helper = Slot<DialogBuyGemsSlotHelper>(scene, *panel, slot, count, 100.0f, 60.0f);
        const Offer& offer = Offers[static_cast<std::size_t>(slot)];
        helper->ValueText =
            Label(scene, "ValueText", helper->gameObject(), {0.0f, 30.0f}, offer.value);
        helper->PriceText =
            Label(scene, "PriceText", helper->gameObject(), {0.0f, -30.0f}, offer.price);
        helper->ForFree = slot == count - 1;
        free = helper;
    }
    GameObject* icon =
        ui::Panel(scene, "FreeGemsIcon", panel->gameObject(), {-170.0f, -80.0f}, {50.0f, 50.0f});
    auto* iconImage = icon->AddComponent<engine::ui::Image>();
    iconImage->SetSprite(ui::SolidSprite(Color(0.3f, 1.0f, 0.6f, 1.0f)));
    iconImage->SetRaycastTarget(false);
    panel->FreeGemsIcon = iconImage;
    ui::Button(scene, "VideoButton", panel->gameObject(), "看视频", {170.0f, -80.0f}, free,
               "VideoGems");
    ui::Button(scene, "CloseGems", panel->gameObject(), "返回", {0.0f, -80.0f}, &manager,
               "CloseGemsPanel");
    // Kept in a field of its own, with an empty type list and a separate CloseGemsPanel button,
    // instead of joining the dialogs listed by item type.
    manager.BuyGemsPanel = panel;
}

} // namespace

void BuildShopDialogs(engine::Scene& scene, GameObject* shop, ShopManager& manager) {
    GameObject* placeholder = content::ui::Stretched(scene, "DialogPlaceholder", shop);
    placeholder->AddComponent<engine::ui::Image>()->SetColor(Color(0.0f, 0.0f, 0.0f, 0.5f));
    manager.Links.DialogPanelPlaceholder = placeholder->transform();
    WeaponDialog(scene, placeholder, manager);
    SuperPowerDialog(scene, placeholder, manager);
    SkinDialog(scene, placeholder, manager);
    BuyGemsDialog(scene, placeholder, manager);
    // Hidden last, once the dialogs are in place. Both the placeholder and a dialog start
    // inactive, so both must be activated before that dialog can be seen.
    placeholder->SetActive(false);
}

} // namespace content::scenes
