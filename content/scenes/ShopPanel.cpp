/*
 * Builds the contents of the shop panel inside the pause panel and links them to the ShopManager.
 * BuildShopPanel sets up sales and icons first, then turns the item registry into tabs and
 * entries, and after that adds the info panels, the buy and equip controls, the dialogs and the
 * doors to the pause menu. Taps go to manager, tab or entry methods bound by name. The order of
 * the steps counts twice: later objects are drawn over earlier ones, and tabs and entries run
 * SetUP while they are being built.
 */
#include "content/scenes/ShopPanel.h"

#include "content/scenes/PaintPanel.h"
#include "content/scenes/Shop.h"
#include "content/scenes/ShopDialogs.h"
#include "content/scenes/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/UseMedic.h"
#include "game/shop/GameItem.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/SalesManager.h"
#include "game/shop/ShopInfoPanel.h"
#include "game/shop/ShopInfoPanelAmmo.h"
#include "game/shop/ShopInfoPanelColorChanger.h"
#include "game/shop/ShopInfoPanelManager.h"
#include "game/shop/ShopInfoPanelMedicine.h"
#include "game/shop/ShopInfoPanelWeapons.h"
#include "game/shop/ShopManager.h"
#include "game/store/PreviewDragArea.h"
#include "game/store/ShopInfoPanelPowerUp.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UIGame.h"

#include <string>
#include <vector>

namespace content::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The grid cell. Four columns of 90 make the 360 wide Elements area, and each entry button is 6
// smaller than its cell to leave a gap.
constexpr float EntrySize = 90.0f;
constexpr int EntryColumns = 4;

engine::ui::Text* Text(engine::Scene& scene, const std::string& name, GameObject* parent,
                       const Vector2& position, const Vector2& size, const std::string& text) {
    GameObject* object = ui::Panel(scene, name, parent, position, size);
    auto* label = object->AddComponent<engine::ui::Text>();
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Captions let touches through to the button or drag area behind them.
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

engine::ui::Image* Image(engine::Scene& scene, const std::string& name, GameObject* parent,
                         const Vector2& position, const Vector2& size, const Color& colour) {
    auto* image = ui::Panel(scene, name, parent, position, size)->AddComponent<engine::ui::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
}

engine::ui::Slider* Bar(engine::Scene& scene, const std::string& name, GameObject* parent,
                        const Vector2& position) {
    GameObject* object = ui::Panel(scene, name, parent, position, {260.0f, 20.0f});
    object->AddComponent<engine::ui::Image>()->SetColor(Color(0.2f, 0.2f, 0.2f, 1.0f));
    auto* slider = object->AddComponent<engine::ui::Slider>();
    // Used as a gauge: the player can't drag it, and its value comes from code.
    slider->SetInteractable(false);
    return slider;
}

// A button whose listeners the caller adds.
engine::ui::Button* Clickable(engine::Scene& scene, const std::string& name, GameObject* parent,
                              const std::string& label, const Vector2& position,
                              const Vector2& size) {
    engine::ui::Button* button = ui::Button(scene, name, parent, label, position, nullptr, "");
    // ui::Button binds one listener itself, here an empty one with no target. Removing entry 0
    // leaves a clean list, so the caller's first listener is also the first to run.
    button->onClick.RemovePersistentListener(0);
    button->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    return button;
}

// The texts every panel shows.
template <class T>
T* InfoPanel(engine::Scene& scene, const std::string& name, GameObject* parent, ItemsTypes type) {
    // T must offer Type and the four text fields set here. The panel is returned inactive, and
    // InfoPanels then adds the controls that belong to one item type.
    GameObject* object = content::ui::Stretched(scene, name, parent);
    auto* panel = object->AddComponent<T>();
    panel->Type = type;
    panel->ItemName = Text(scene, "ItemName", object, {0.0f, 200.0f}, {320.0f, 40.0f}, "");
    panel->Description = Text(scene, "Description", object, {0.0f, 140.0f}, {320.0f, 80.0f}, "");
    panel->LvlRequirement =
        Text(scene, "LvlRequirement", object, {-80.0f, 80.0f}, {140.0f, 30.0f}, "");
    panel->VipRequirement =
        Text(scene, "VipRequirement", object, {80.0f, 80.0f}, {140.0f, 30.0f}, "");
    object->SetActive(false);
    return panel;
}

ShopInfoPanelManager* InfoPanels(engine::Scene& scene, GameObject* shop) {
    GameObject* root = ui::Panel(scene, "InfoPanels", shop, {250.0f, 60.0f}, {340.0f, 460.0f});
    auto* manager = root->AddComponent<ShopInfoPanelManager>();
    // Tagged None, as it stands for no item type of its own; it is kept apart from the typed list
    // below.
    manager->DefaultInfoPanelPrefab =
        InfoPanel<ShopInfoPanel>(scene, "DefaultInfo", root, ItemsTypes::None);

    auto* weapons = InfoPanel<ShopInfoPanelWeapons>(scene, "WeaponInfo", root, ItemsTypes::Weapon);
    GameObject* weaponObject = weapons->gameObject();
    weapons->DamageSlider = Bar(scene, "DamageSlider", weaponObject, {0.0f, 30.0f});
    weapons->AttackSpeedSlider = Bar(scene, "AttackSpeedSlider", weaponObject, {0.0f, 0.0f});
    weapons->DefenceIgnorenceText =
        Text(scene, "DefenceIgnorence", weaponObject, {0.0f, -40.0f}, {320.0f, 30.0f}, "");
    weapons->DamageTypeText =
        Text(scene, "DamageType", weaponObject, {0.0f, -75.0f}, {320.0f, 30.0f}, "");
    GameObject* ammo = ui::Panel(scene, "AmmoType", weaponObject, {0.0f, -130.0f}, {320.0f, 60.0f});
    // Text and picture share one container, so the whole ammunition row can be shown or hidden in
    // one go.
    weapons->AmmoTypeContainer = ammo;
    weapons->AmmoTypeText = Text(scene, "AmmoTypeText", ammo, {-60.0f, 0.0f}, {180.0f, 40.0f}, "");
    // The ammunition picture is also a button: its own Image becomes AmmoTypeImage, and a tap on
    // it calls JumpToAmmoBuying on the weapon panel.
    engine::ui::Button* jump =
        ui::Button(scene, "AmmoTypeImage", ammo, "", {100.0f, 0.0f}, weapons, "JumpToAmmoBuying");
    jump->GetComponent<engine::RectTransform>()->SetSizeDelta({50.0f, 50.0f});
    weapons->AmmoTypeImage = jump->GetComponent<engine::ui::Image>();

    auto* ammunition =
        InfoPanel<ShopInfoPanelAmmo>(scene, "AmmoInfo", root, ItemsTypes::PatronContainer);
    ammunition->AmmoTypeText =
        Text(scene, "AmmoTypeText", ammunition->gameObject(), {0.0f, 20.0f}, {320.0f, 30.0f}, "");
    ammunition->CurrAmmoAmountText = Text(scene, "CurrAmmoAmount", ammunition->gameObject(),
                                          {0.0f, -20.0f}, {320.0f, 30.0f}, "");
    auto* medicine =
        InfoPanel<ShopInfoPanelMedicine>(scene, "MedicineInfo", root, ItemsTypes::Medicine);
    medicine->CurrAmountText =
        Text(scene, "CurrAmount", medicine->gameObject(), {0.0f, 0.0f}, {320.0f, 30.0f}, "");
    auto* powerUp =
        InfoPanel<ShopInfoPanelPowerUp>(scene, "PowerUpInfo", root, ItemsTypes::PowerUp);
    powerUp->RemainingTimeSlider =
        Bar(scene, "RemainingTime", powerUp->gameObject(), {0.0f, 20.0f});
    powerUp->RemainingCooldownSlider =
        Bar(scene, "RemainingCooldown", powerUp->gameObject(), {0.0f, -20.0f});
    auto* paint =
        InfoPanel<ShopInfoPanelColorChanger>(scene, "PaintInfo", root, ItemsTypes::ColorChanger);
    // The paint controls are built elsewhere, on the panel that was just given its common texts.
    BuildPaintPanel(scene, *paint);
    // An ability goes into a slot of its kind through the super-power dialog.
    auto* abilities = InfoPanel<ShopInfoPanel>(scene, "AbilityInfo", root, ItemsTypes::Ability);
    // The manager singleton is not checked here; BuildShopPanel has already returned if it is
    // null.
    ui::Button(scene, "Slots", abilities->gameObject(), "技能槽", {0.0f, 0.0f},
               ShopManager::Instance(), "OpenSelectedDialogPanel");
    // Assigned once all six panels exist. A new typed panel must be added to this list as well, or
    // the manager won't know of it.
    manager->InfoPanelsPrefabs = {weapons, ammunition, medicine, powerUp, paint, abilities};

    // A strip across the foot of the info area, added after the panels so that it is drawn over
    // them. At y = -190 and 70 high it ends at -225, inside the root's lower edge at -230.
    GameObject* blocked =
        ui::Panel(scene, "BlockedItemPanel", root, {0.0f, -190.0f}, {320.0f, 70.0f});
    blocked->AddComponent<engine::ui::Image>()->SetColor(Color(0.4f, 0.1f, 0.1f, 0.8f));
    manager->BlockedItemPanel = blocked;
    // The VIP badge works like the ammunition picture: button and image in one. Its tap goes to
    // the info panel manager, not to the ShopManager.
    engine::ui::Button* vip =
        ui::Button(scene, "VIPImage", blocked, "VIP", {-90.0f, 0.0f}, manager, "JumpToVIP");
    vip->GetComponent<engine::RectTransform>()->SetSizeDelta({60.0f, 60.0f});
    manager->VIPImage = vip->GetComponent<engine::ui::Image>();
    manager->LvlText = Text(scene, "LvlText", blocked, {60.0f, 0.0f}, {140.0f, 40.0f}, "");
    blocked->SetActive(false);
    return manager;
}

// One tab per registry header, one entry per item it sells, in registry order.
void Categories(engine::Scene& scene, GameObject* shop, ShopManager& manager) {
    GameObject* tabs = ui::Panel(scene, "Categories", shop, {-330.0f, 0.0f}, {120.0f, 560.0f});
    GameObject* elements =
        ui::Panel(scene, "Elements", shop, {-80.0f, 60.0f}, {EntrySize * EntryColumns, 420.0f});
    // Linked before the registry check, so both containers are set even when the shop stays empty.
    manager.Links.Categories = tabs;
    manager.Links.Elements = elements;
    ItemsManager* items = ItemsManager::Instance();
    // Only the tabs and entries are given up here; BuildShopPanel carries on with the other parts.
    if (items == nullptr) {
        engine::Log::Error("Shop panel: no item registry");
        return;
    }
    engine::Transform* registry = items->gameObject()->transform();
    // The search includes inactive objects. The result may be null, and then the medicine link
    // below is skipped.
    UseMedic* medic = engine::FindObjectOfType<UseMedic>(true);
    // Counts the tabs made, not the registry children, so a skipped child leaves no gap in the
    // column.
    int row = 0;
    for (int i = 0; i < registry->childCount(); ++i) {
        GameObject* headerObject = registry->GetChild(i)->gameObject();
        auto* header = headerObject->GetComponent<GameItem>();
        // Only a child marked as a division becomes a tab; loose items at this level are passed
        // over.
        if (header == nullptr || !header->ShopVariables.isDivision) {
            continue;
        }
        const std::string name = headerObject->name();
        // Tabs go down in steps of 50 from y = 250, so the third sits at 150. The 560 high column
        // holds eleven of them: the eleventh, at -250, ends at -272, and a twelfth would fall
        // outside.
        engine::ui::Button* tab =
            Clickable(scene, name, tabs, name, {0.0f, 250.0f - 50.0f * static_cast<float>(row++)},
                      {120.0f, 44.0f});
        auto* category = tab->gameObject()->AddComponent<ShopCategory>();
        tab->onClick.AddPersistentListener(category, "OnClick");
        category->GameItem = header;
        category->Back = tab->GetComponent<engine::ui::Image>();
        category->Icon =
            Image(scene, "Icon", tab->gameObject(), {-45.0f, 0.0f}, {24.0f, 24.0f}, Color::white);
        GameObject* container = content::ui::Stretched(scene, name, elements);
        GameObject* viewport = content::ui::Stretched(scene, "Viewport", container);
        GameObject* content = content::ui::Stretched(scene, "Content", viewport);
        // The category holds the outer container, while entries are parented to Content two levels
        // below. Switching the container therefore shows or hides the tab's whole grid.
        category->Container = container;
        int index = 0;
        engine::Transform* members = headerObject->transform();
        for (int j = 0; j < members->childCount(); ++j) {
            GameObject* itemObject = members->GetChild(j)->gameObject();
            auto* item = itemObject->GetComponent<GameItem>();
            // Nested divisions and items flagged HideInShop get no entry. They are skipped before
            // index goes up, so the grid closes up over them.
            if (item == nullptr || item->ShopVariables.isDivision ||
                item->ShopVariables.HideInShop) {
                continue;
            }
            // Column is index % 4 and row is index / 4, rounded down. Index 5 gives column 1 and
            // row 1, so x = 90 * (1 - 1.5) = -45 and y = 170 - 90 = 80. The 1.5 centres exactly
            // four columns and must change together with EntryColumns.
            const Vector2 at(EntrySize * (static_cast<float>(index % EntryColumns) - 1.5f),
                             170.0f - EntrySize * static_cast<float>(index / EntryColumns));
            ++index;
            engine::ui::Button* button =
                Clickable(scene, itemObject->name(), content, item->ShopVariables.Name, at,
                          {EntrySize - 6.0f, EntrySize - 6.0f});
            auto* entry = button->gameObject()->AddComponent<ShopItem>();
            button->onClick.AddPersistentListener(entry, "OnClick");
            entry->GameItem = item;
            entry->Back = button->GetComponent<engine::ui::Image>();
            entry->Icon = Image(scene, "Icon", button->gameObject(), {0.0f, 12.0f}, {40.0f, 40.0f},
                                Color::white);
            entry->SaleImage = Image(scene, "Sale", button->gameObject(), {30.0f, 30.0f},
                                     {26.0f, 26.0f}, Color::white);
            // Called after the item and the three images are assigned, so SetUP finds them in
            // place.
            entry->SetUP();
            // The medic gets the tab and the entry of the very item it uses, compared by address.
            // If its MedicineGameItem is null nothing matches, because item is not null here.
            if (medic != nullptr && medic->MedicineGameItem.get() == static_cast<GameItem*>(item)) {
                medic->ShopCategory = category;
                medic->MedicineItem = entry;
            }
        }
        // Runs after the tab's entries have been created and set up, also for a tab that ended up
        // with none.
        category->SetUP();
    }
}

void BuyArea(engine::Scene& scene, GameObject* shop, ShopManager& manager) {
    GameObject* buy = ui::Panel(scene, "BuyPanel", shop, {-80.0f, -220.0f}, {360.0f, 90.0f});
    manager.Links.BuyPanel = buy;
    manager.Links.PriceIcon =
        Image(scene, "PriceIcon", buy, {-150.0f, 0.0f}, {36.0f, 36.0f}, Color::white);
    manager.Links.Price = Text(scene, "Price", buy, {-90.0f, 0.0f}, {80.0f, 40.0f}, "");
    engine::ui::Button* buyButton =
        ui::Button(scene, "BuyButton", buy, "购买", {60.0f, 0.0f}, &manager, "Buy");
    buyButton->GetComponent<engine::RectTransform>()->SetSizeDelta({160.0f, 70.0f});
    manager.Links.BuyButton = buyButton->gameObject();
    // Same place, size and caption as the buy button. If both are active, this one is drawn on top
    // because it was added later, so the two have to be switched in turn.
    engine::ui::Button* exchange = ui::Button(scene, "ExchangeButton", buy, "购买", {60.0f, 0.0f},
                                              &manager, "OpenExchangePanel");
    exchange->GetComponent<engine::RectTransform>()->SetSizeDelta({160.0f, 70.0f});
    manager.Links.OpenExchangePanelButton = exchange->gameObject();

    engine::ui::Button* equip =
        ui::Button(scene, "EquipButton", shop, "装备", {250.0f, -220.0f}, &manager, "Equip");
    equip->GetComponent<engine::RectTransform>()->SetSizeDelta({160.0f, 70.0f});
    manager.Links.EquipButton = equip->gameObject();
    // Covers the same spot as the equip button, but it is a plain grey picture with no button, so
    // a tap on it equips nothing. It starts hidden.
    GameObject* lockEquip =
        ui::Panel(scene, "LockEquipButton", shop, {250.0f, -220.0f}, {160.0f, 70.0f});
    lockEquip->AddComponent<engine::ui::Image>()->SetColor(Color::gray);
    lockEquip->SetActive(false);
    manager.Links.LockEquipButton = lockEquip;

    GameObject* panel = ui::Panel(scene, "ExchangePanel", shop, {0.0f, 0.0f}, {520.0f, 300.0f});
    panel->AddComponent<engine::ui::Image>()->SetColor(Color(0.1f, 0.1f, 0.2f, 0.95f));
    manager.NeedMoneyText =
        Text(scene, "NeedMoneyText", panel, {0.0f, 100.0f}, {480.0f, 50.0f}, "");
    manager.MoneyText = Text(scene, "MoneyText", panel, {-100.0f, 20.0f}, {160.0f, 50.0f}, "");
    manager.GemText = Text(scene, "GemText", panel, {100.0f, 20.0f}, {160.0f, 50.0f}, "");
    // Two listeners run in the order they were added: first Exchange, then CloseExchangePanel. The
    // close doesn't look at the result, so the panel goes away even if nothing was exchanged.
    ui::Button(scene, "Exchange", panel, "兑换", {-110.0f, -90.0f}, &manager, "Exchange")
        ->onClick.AddPersistentListener(&manager, "CloseExchangePanel");
    ui::Button(scene, "Close", panel, "关闭", {110.0f, -90.0f}, &manager, "CloseExchangePanel");
    panel->SetActive(false);
    manager.Links.ExchangePanel = panel;
}

void Icons(ShopManager& manager) {
    ShopIcons& icons = manager.ShopIcons;
    icons.Money = ui::SolidSprite(Color(1.0f, 0.85f, 0.2f, 1.0f));
    icons.Gems = ui::SolidSprite(Color(0.3f, 0.8f, 1.0f, 1.0f));
    icons.Equip = ui::SolidSprite(Color(0.5f, 0.9f, 0.5f, 1.0f));
    icons.Unequip = ui::SolidSprite(Color(0.9f, 0.5f, 0.5f, 1.0f));
    // The other sprites are overwritten, but a locked-slot sprite that is already set is kept.
    if (!icons.LockedSlotSprite) {
        icons.LockedSlotSprite = ui::SolidSprite(Color(0.4f, 0.4f, 0.4f, 1.0f));
    }
    icons.ShopItemOff = ui::SolidSprite(Color(0.8f, 0.8f, 0.8f, 1.0f));
    icons.ShopItemOn = ui::SolidSprite(Color(1.0f, 1.0f, 0.6f, 1.0f));
    icons.ShopCategoryOff = ui::SolidSprite(Color(0.7f, 0.7f, 0.7f, 1.0f));
    icons.ShopCategoryOn = ui::SolidSprite(Color(1.0f, 0.9f, 0.5f, 1.0f));
    icons.ShopCategoryIconOff = Color::gray;
    icons.ShopCategoryIconOn = Color::white;
    icons.AvailablePriceColor = Color::white;
    icons.NotAvailablePriceColor = Color::red;
}

void Sales() {
    // Without a "Managers" object the sales manager still gets created, at the root of the scene.
    GameObject* managers = GameObject::Find("Managers");
    GameObject* object = GameObject::Create("SalesManager");
    if (managers != nullptr) {
        object->transform()->SetParent(managers->transform(), false);
    }
    auto* sales = object->AddComponent<SalesManager>();
    sales->SalesCount = 2;
    // Three values, and the loop below adds three sprites from orange to red. Change both lists
    // together so that their lengths stay equal.
    sales->SalesValues = {10, 20, 30};
    for (const Color& colour : {Color(0.9f, 0.6f, 0.2f, 1.0f), Color(0.9f, 0.4f, 0.2f, 1.0f),
                                Color(0.9f, 0.2f, 0.2f, 1.0f)}) {
        sales->SalesSprites.push_back(ui::SolidSprite(colour));
    }
}

// The pause menu's way in, and the shop's way back to the pause menu.
void Doors(engine::Scene& scene, GameObject* shop, ShopManager& manager, engine::Animator* panel) {
    // The shop must be a direct child of the pause panel, the object that carries the
    // MenuPanelManager.
    GameObject* pause = shop->transform()->parent()->gameObject();
    auto* pausePanels = pause->GetComponent<MenuPanelManager>();
    // On failure the finished shop stays without an entrance or an exit button.
    if (pausePanels == nullptr || !pausePanels->FirstOpen) {
        engine::Log::Error("Shop panel: the pause panel has no panel switcher");
        return;
    }
    // The button is placed on the pause menu's first panel, outside the shop. The guide in
    // ShopHighlights finds it by the name "ShopButton", and the exit below by "ExitShopButton", so
    // neither can be renamed alone.
    engine::ui::Button* open = Clickable(scene, "ShopButton", pausePanels->FirstOpen->gameObject(),
                                         "商店", {0.0f, 200.0f}, {240.0f, 80.0f});
    // Going in, the panel switch comes first and Enable second. Going out is the mirror image:
    // Disable runs first, then the switch back to the first panel.
    open->onClick.AddPersistentListener(pausePanels, "OpenPanel", panel);
    open->onClick.AddPersistentListener(&manager, "Enable");
    engine::ui::Button* exit =
        ui::Button(scene, "ExitShopButton", shop, "返回", {330.0f, 250.0f}, &manager, "Disable");
    exit->GetComponent<engine::RectTransform>()->SetSizeDelta({120.0f, 60.0f});
    exit->onClick.AddPersistentListener(pausePanels, "OpenPanel", pausePanels->FirstOpen.get());
}

} // namespace

// Meant to run once per scene, after the HUD and the ShopManager exist: it looks both up, and a
// second run would add a second set of controls. If either is missing it logs an error and builds
// nothing.
void BuildShopPanel(engine::Scene& scene) {
    GameObject* hud = GameObject::Find("UI");
    UIGame* game = hud != nullptr ? hud->GetComponent<UIGame>() : nullptr;
    ShopManager* manager = ShopManager::Instance();
    if (game == nullptr || !game->ShopPanel || manager == nullptr) {
        engine::Log::Error("Shop panel: no pause panel's shop or no shop");
        return;
    }
    // Sales and Icons come before Categories, so the sale values and the sprites are there when
    // the entries run SetUP.
    Sales();
    GameObject* shop = game->ShopPanel->gameObject();
    // The first child of those built here, so it is drawn behind the rest. Image turns off its
    // raycasts, which leaves the touches to the drag area.
    manager->Links.Background = Image(scene, "Background", shop, {0.0f, 0.0f}, {800.0f, 600.0f},
                                      Color(0.1f, 0.1f, 0.1f, 1.0f));
    // Behind every control: a drag anywhere else in the shop spins the dummy.
    GameObject* drag = content::ui::Stretched(scene, "PreviewDrag", shop);
    // Fully transparent, but left as a raycast target: the drag area needs a graphic that touches
    // can hit.
    drag->AddComponent<engine::ui::Image>()->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    drag->AddComponent<PreviewDragArea>();
    Icons(*manager);
    Categories(scene, shop, *manager);
    manager->Links.InfoPanelManager = InfoPanels(scene, shop);
    BuyArea(scene, shop, *manager);
    // Built after the controls above, so that the dimming placeholder and its dialogs are drawn
    // over them.
    BuildShopDialogs(scene, shop, *manager);
    // Ends up null if there is no registry, if item 990 is not found or if it is not a
    // GameItemBonus. The registry is tested first, so GetItem is not called without one.
    manager->ExchangeItem = dynamic_cast<GameItemBonus*>(
        ItemsManager::Instance() != nullptr ? manager->GetItem(ExchangeItemID) : nullptr);
    Doors(scene, shop, *manager, game->ShopPanel.get());
}

} // namespace content::scenes
