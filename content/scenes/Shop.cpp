/*
 * Fills the item registry with the shop's wearables, abilities, power-ups, bonuses, paint and
 * packs, then starts the StuffManager. Each item is made by AddItem under a category object and
 * then given its own fields. Later steps refer to earlier items by ID through Built, so the order
 * in BuildShop matters: the flight ability wants the mask and the starter pack wants the glasses,
 * both made in Skins. The weapons in the pack come from outside this code and must be in the
 * registry before BuildShop runs.
 */
#include "content/scenes/Shop.h"

#include "content/scenes/Items.h"
#include "content/scenes/PlayerManagers.h"
#include "content/scenes/PowerUpTimers.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "game/shop/GameItemAccessory.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/GameItemClothes.h"
#include "game/shop/GameItemColorChanger.h"
#include "game/shop/GameItemPack.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/StuffHelper.h"
#include "game/store/GameItemFly.h"
#include "game/store/GameItemPlayerChanger.h"
#include "game/store/GameItemPowerShield.h"
#include "game/store/GameItemPowerUp.h"
#include "game/store/GameItemRope.h"
#include "game/store/GameItemSelfHomingRocket.h"
#include "game/store/GameItemSuperKick.h"
#include "game/store/GameItemSuperLanding.h"
#include "game/store/GameItemWallClimb.h"
#include "game/store/StuffManager.h"

#include <memory>
#include <string>
#include <vector>

namespace content::scenes {

namespace {

using engine::GameObject;

// An item already built under the registry (registration comes with the shop's start-up).
GameItem* Built(int id) {
    ItemsManager* items = ItemsManager::Instance();
    if (items == nullptr) {
        return nullptr;
    }
    // A linear search that takes in inactive objects too; if two items had the same ID, the first
    // one met would win.
    for (GameItem* item : items->gameObject()->GetComponentsInChildren<GameItem>(true)) {
        if (item->ID == id) {
            return item;
        }
    }
    return nullptr;
}

// The first object of that name below root, or none.
GameObject* Below(GameObject* root, const std::string& name) {
    // Passing null through lets lookups be chained: with no "UI" object, "OnGroundControls" is
    // null and so are the buttons sought below it, with no crash.
    if (root == nullptr) {
        return nullptr;
    }
    for (engine::Transform* found : root->GetComponentsInChildren<engine::Transform>(true)) {
        if (found->name() == name) {
            return found->gameObject();
        }
    }
    return nullptr;
}

// Makes a new material on each call, so two items of the same colour can still be changed apart.
std::shared_ptr<engine::Material> Colour(const char* name, const engine::Color& colour) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
    material->SetName(name);
    material->SetColor(colour);
    return material;
}

// A small drawn model of an accessory, kept as a template.
GameObject* ModelTemplate(const std::string& name, engine::PrimitiveType shape,
                          const engine::Vector3& scale) {
    engine::World& world = engine::World::Current();
    // The name is the key. If the shop is built again in the same world, the template is reused
    // and the shape and scale passed in are ignored, so different models need different names.
    if (GameObject* made = world.GetTemplate(name)) {
        return made;
    }
    GameObject* root = world.CreateTemplate(name);
    // The mesh sits on a child so that the scale applies to it alone and the template's root keeps
    // its own.
    GameObject* mesh = GameObject::Create("Mesh");
    mesh->transform()->SetParent(root->transform(), false);
    mesh->transform()->SetLocalScale(scale);
    mesh->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::GetPrimitive(shape));
    mesh->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        Colour("Accessory", engine::Color(0.8f, 0.7f, 0.2f, 1.0f)));
    return root;
}

GameItemAccessory* Accessory(engine::Scene& scene, GameObject* category, const char* name, int id,
                             std::vector<SkinSlot> slots, engine::PrimitiveType shape,
                             const engine::Vector3& scale) {
    auto* item = AddItem<GameItemAccessory>(scene, category, name, id, ItemsTypes::Accessory);
    item->OccupiedSlots = std::move(slots);
    // The key is built from the item's name, as in "Accessory/Helmet", so accessory names have to
    // be unique among themselves.
    item->ModelPrefab = ModelTemplate(std::string("Accessory/") + name, shape, scale);
    return item;
}

void Skins(engine::Scene& scene) {
    using engine::PrimitiveType;
    GameObject* accessories = ItemCategory(scene, AccessoriesCategory, ItemsTypes::Accessory);
    // Takes two slots, and shares Glass with the glasses below.
    Accessory(scene, accessories, "Helmet", HelmetItemID, {SkinSlot::Hat, SkinSlot::Glass},
              PrimitiveType::Sphere, {0.3f, 0.25f, 0.3f});
    Accessory(scene, accessories, "Glasses", GlassesItemID, {SkinSlot::Glass}, PrimitiveType::Cube,
              {0.2f, 0.05f, 0.05f});
    // The bracelets are kept in variables because the armour further down lists both as related
    // accessories; they have to be made before it.
    auto* left = Accessory(scene, accessories, "LeftBracelet", LeftBraceletItemID,
                           {SkinSlot::LeftBracelet}, PrimitiveType::Cylinder, {0.1f, 0.03f, 0.1f});
    auto* right =
        Accessory(scene, accessories, "RightBracelet", RightBraceletItemID,
                  {SkinSlot::RightBracelet}, PrimitiveType::Cylinder, {0.1f, 0.03f, 0.1f});
    Accessory(scene, accessories, "Mask", MaskItemID, {SkinSlot::Mask}, PrimitiveType::Cube,
              {0.2f, 0.15f, 0.05f});

    GameObject* clothes = ItemCategory(scene, ClothesCategory, ItemsTypes::Clothes);
    auto* garment =
        AddItem<GameItemClothes>(scene, clothes, "Armour", GarmentItemID, ItemsTypes::Clothes);
    garment->OccupiedSlots = {SkinSlot::Body, SkinSlot::Arms};
    garment->SkinMesh = engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube);
    garment->SkinMaterials = {Colour("Armour", engine::Color(0.6f, 0.6f, 0.65f, 1.0f))};
    garment->RelatedAccesories = {left, right};
    auto* boots =
        AddItem<GameItemClothes>(scene, clothes, "Boots", BootsItemID, ItemsTypes::Clothes);
    boots->OccupiedSlots = {SkinSlot::Foots};
    boots->SkinMesh = engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube);
    boots->SkinMaterials = {Colour("Boots", engine::Color(0.3f, 0.2f, 0.1f, 1.0f))};
}

// What the robot wears in a slot the loadout leaves empty: nothing drawn over its own body,
// the external slots hidden.
void DefaultClothes(engine::Scene& scene, GameObject& player) {
    // Needs a live ItemsManager, since the instance is used without a check.
    GameObject* registry = ItemsManager::Instance()->gameObject();
    GameObject* holder = GameObject::Create("DefaultClothes", scene);
    holder->transform()->SetParent(registry->transform(), false);
    std::vector<engine::Ptr<GameItemClothes>> defaults;
    // Walks the enum by number, both ends included, so the slots from Head to ExternalFoots must
    // have consecutive values.
    for (int slot = static_cast<int>(SkinSlot::Head);
         slot <= static_cast<int>(SkinSlot::ExternalFoots); ++slot) {
        const auto skinSlot = static_cast<SkinSlot>(slot);
        // The ID is the base plus the slot's number: a slot with value 3 gets DefaultClothesItemID
        // + 3. That run of IDs must stay free of other items, and reordering the enum changes
        // which default has which ID.
        auto* item = AddItem<GameItemClothes>(scene, holder,
                                              "Default" + std::string(engine::EnumName(skinSlot)),
                                              DefaultClothesItemID + slot, ItemsTypes::Clothes);
        // These stand in for an empty slot and are not goods for sale.
        item->ShopVariables.HideInShop = true;
        item->OccupiedSlots = {skinSlot};
        item->HideByDefault =
            skinSlot == SkinSlot::ExternalBody || skinSlot == SkinSlot::ExternalFoots;
        defaults.emplace_back(item);
    }
    // A player without the helper is accepted: the items are still built, they are just not handed
    // to anyone.
    if (auto* stuff = player.GetComponent<StuffHelper>()) {
        stuff->DefaultClotheses = defaults;
    }
}

// Returns the concrete type, so a caller can set a field of that ability straight on the result,
// as the rope and the kick do with their buttons.
template <class T>
T* Ability(engine::Scene& scene, GameObject* category, const char* name, int id) {
    return AddItem<T>(scene, category, name, id, ItemsTypes::Ability);
}

void Abilities(engine::Scene& scene) {
    GameObject* category = ItemCategory(scene, AbilitiesCategory, ItemsTypes::Ability);
    // The HUD must be in the scene by now for the buttons to be found; otherwise the button fields
    // are set to null.
    GameObject* hud = GameObject::Find("UI");
    GameObject* onFoot = Below(hud, "OnGroundControls");
    auto* rockets =
        Ability<GameItemSelfHomingRocket>(scene, category, "HomingRockets", HomingRocketsItemID);
    // Sought in the whole HUD, while the fly, rope and kick buttons are sought within the on-foot
    // controls, which keeps a button of the same name elsewhere from being picked.
    rockets->LaunchButton = Below(hud, "RocketLaunch");
    rockets->parameters = {RocketRegime::Holocaust, 6, 30.0f};
    auto* flight = Ability<GameItemFly>(scene, category, "Flight", FlightItemID);
    flight->FlyButton = Below(onFoot, "Fly");
    // Built returns the general item type, so it is cast to a skin. If the mask were absent or not
    // a skin, the list would hold one null entry instead of being empty.
    flight->RelatedSkins = {dynamic_cast<GameItemSkin*>(Built(MaskItemID))};
    Ability<GameItemRope>(scene, category, "Rope", RopeItemID)->ShotRopeButton =
        Below(onFoot, "ShootRope");
    Ability<GameItemSuperKick>(scene, category, "SuperKick", SuperKickItemID)->KickButton =
        Below(onFoot, "SuperKick");
    Ability<GameItemPowerShield>(scene, category, "Shield", ShieldItemID);
    Ability<GameItemSuperLanding>(scene, category, "SuperLanding", SuperLandingItemID);
    Ability<GameItemWallClimb>(scene, category, "WallClimb", WallClimbItemID);
}

void Others(engine::Scene& scene) {
    GameObject* powerUps = ItemCategory(scene, PowerUpsCategory, ItemsTypes::PowerUp);
    auto* changer = AddItem<GameItemPlayerChanger>(scene, powerUps, "PlayerChanger",
                                                   PlayerChangerItemID, ItemsTypes::PowerUp);
    // Looked up once, here, so the alternative player's template has to be registered before the
    // shop is built.
    changer->NewPlayerPrefab = engine::World::Current().GetTemplate(AlternativePlayer);
    changer->ModelSizeVector = {1.0f, 2.0f, 1.0f};
    for (const auto& [name, id] :
         {std::pair{"PowerUp", PowerUpItemID}, {"CooldownPowerUp", CooldownPowerUpItemID}}) {
        AddItem<GameItemPowerUp>(scene, powerUps, name, id, ItemsTypes::PowerUp);
    }

    GameObject* bonuses = ItemCategory(scene, BonusesCategory, ItemsTypes::Bonus);
    auto* money =
        AddItem<GameItemBonus>(scene, bonuses, "MoneyPack", MoneyPackItemID, ItemsTypes::Bonus);
    money->BonusType = BonusTypes::Money;
    money->BonusValue = 5000;
    money->ShopVariables.gemPrice = true;
    money->ShopVariables.MaxAmount = 0;
    // For a VIP bonus the value carries the level, not an amount: Vip1 gets 1 and Vip2 gets 2,
    // where the money pack above holds 5000.
    for (const auto& [name, id, level] :
         {std::tuple{"Vip1", Vip1ItemID, 1}, std::tuple{"Vip2", Vip2ItemID, 2}}) {
        auto* vip = AddItem<GameItemBonus>(scene, bonuses, name, id, ItemsTypes::Bonus);
        vip->BonusType = BonusTypes::VIP;
        vip->BonusValue = level;
    }

    auto* paint = AddItem<GameItemColorChanger>(
        scene, ItemCategory(scene, PaintCategory, ItemsTypes::ColorChanger), "Paint", PaintItemID,
        ItemsTypes::ColorChanger);
    paint->Colors = {engine::Color::red, engine::Color::blue, engine::Color::yellow};

    auto* pack = AddItem<GameItemPack>(scene, ItemCategory(scene, PacksCategory, ItemsTypes::Pack),
                                       "StarterPack", StarterPackItemID, ItemsTypes::Pack);
    // Two weapons and the glasses from Skins. An ID with no item yet would put a null entry in the
    // pack, which is why the weapons must come first.
    for (const int id : {GlockItemID, Mm9ItemID, GlassesItemID}) {
        pack->PackedItems.emplace_back(Built(id));
    }

    // Outside the categories: the gems-for-money exchange pays out only by its equip on giving,
    // and stays buyable every time.
    auto* exchange = AddItem<GameItemBonus>(scene, ItemsManager::Instance()->gameObject(),
                                            "Exchange", ExchangeItemID, ItemsTypes::Bonus);
    exchange->BonusType = BonusTypes::Money;
    exchange->ShopVariables.HideInShop = true;
    exchange->ShopVariables.gemPrice = true;
    exchange->ShopVariables.InstantEquip = true;
    exchange->ShopVariables.MaxAmount = 0;
}

} // namespace

// Call once the registry, the weapons, the HUD and the player exist. Skins comes first because
// Abilities and Others look up items it makes.
void BuildShop(engine::Scene& scene, GameObject& player) {
    Skins(scene);
    DefaultClothes(scene, player);
    Abilities(scene);
    Others(scene);
    BuildPowerUpTimers(scene);
    GameObject* stuff = GameObject::Create("StuffManager", scene);
    // With no "Managers" object the StuffManager is still created and stays where it was made in
    // the scene.
    if (GameObject* managers = GameObject::Find("Managers")) {
        stuff->transform()->SetParent(managers->transform(), false);
    }
    stuff->AddComponent<StuffManager>();
    // Kept last, when the items from the steps above are in the registry; put new item builders
    // before it.
    ApplyItemData();
}

} // namespace content::scenes
