/*
 * Turns a request to use an item into changes of the player's loadout, body, weapons or values.
 * EquipItem picks a handler by the item's type, and a skin, weapon, ability or power-up already in
 * use is normally taken off by a second request. The loadout held by PlayerStoreProfile is the
 * shared state: skin changes write ids into its slots first, then both the normal body and the
 * ragdoll are redrawn from those ids. Skins and abilities can take each other off, and boolean
 * flags end that recursion. Init loads the loadout before anything is put on.
 */
#include "game/store/StuffManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/city/ControlableObjectRespawner.h"
#include "game/driving/GarageManager.h"
#include "game/quests/GameEventManager.h"
#include "game/shop/ColorManager.h"
#include "game/shop/GameItemAbility.h"
#include "game/shop/GameItemAccessory.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/GameItemClothes.h"
#include "game/shop/GameItemPack.h"
#include "game/shop/GameItemVehicle.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/Loadout.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/shop/StuffHelper.h"
#include "game/store/GameItemPowerUp.h"
#include "game/store/PlayerAbilityManager.h"
#include "game/ui/StatisticsManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/WeaponController.h"

#include <map>
#include <utility>

namespace {

using Game::Shop::Loadout;

// Without a registry the result is null. A dynamic_cast passes null through, so a caller that
// casts needs just one test for both a missing item and one of another kind.
GameItem* Registered(int id) {
    const ItemsManager* items = ItemsManager::Instance();
    return items != nullptr ? items->GetItem(id) : nullptr;
}

// The accessory keys in the order they are redrawn.
constexpr const char* AccessoryKeys[] = {
    "HatID",           "MaskID",       "GlassID",       "LeftBraceletID",
    "RightBraceletID", "LeftHuckleID", "RightHuckleID", "LeftPalmID",
    "RightPalmID",     "LeftToeID",    "RightToeID",
};

// A body without a renderer for the slot is skipped. The object is switched on first because
// ClearSkinSlot may have turned it off in an earlier redraw.
void ShowOnRenderer(StuffHelper& helper, SkinSlot slot, const GameItemClothes& clothes) {
    if (engine::SkinnedMeshRenderer* renderer = helper.SlotRenderers.GetRenderer(slot)) {
        renderer->gameObject()->SetActive(true);
        renderer->SetSharedMesh(clothes.SkinMesh);
        renderer->SetSharedMaterials(clothes.SkinMaterials);
    }
}

// Hides the slot by switching its object off; the mesh and materials stay assigned until
// ShowOnRenderer replaces them.
void ClearSkinSlot(StuffHelper& helper, SkinSlot slot) {
    if (engine::SkinnedMeshRenderer* renderer = helper.SlotRenderers.GetRenderer(slot)) {
        renderer->gameObject()->SetActive(false);
    }
}

} // namespace

// Null when the scene holds no manager; nothing is stored then, so the next call searches again.
StuffManager* StuffManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<StuffManager>();
    }
    return instance.get();
}

void StuffManager::OnDestroy() {
    // Init of another manager may have replaced the stored one, and that newer entry must survive
    // this object's end.
    if (instance.get() == this) {
        instance = nullptr;
    }
    // The list is static and would otherwise outlive the component.
    ActivePowerUps.clear();
}

// The order matters: EquipAll reads the loadout that LoadLoadout brings in, and the id is reset
// before the last player changer runs, so the reset cannot wipe out what that sets. Storing the
// instance first lets calls to Instance() made by these steps find this object.
void StuffManager::Init() {
    instance = this;
    PlayerStoreProfile::LoadLoadout();
    EquipAll();
    // The default robot is in use until the saved player changer switches it again.
    PlayerStoreProfile::CurrentLoadout().CurentTransformerID = 0;
    ColorManager::SetCurentMatirial();
    ColorManager::Init();
    ActivateLastPlayerChanger();
}

StuffHelper* StuffManager::CurrentHelper() {
    PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->DefaultStuffHelper.get() : nullptr;
}

StuffHelper* StuffManager::CurrentHelperRagdoll() {
    PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->DefaultRagdollStuffHelper.get() : nullptr;
}

// The default controller is preferred; the other one serves only when no default is set. Null
// without a player manager, which callers have to check.
WeaponController* StuffManager::Holder() {
    PlayerManager* players = PlayerManager::Instance();
    if (players == nullptr) {
        return nullptr;
    }
    if (WeaponController* holder = players->DefaultWeaponController.get()) {
        return holder;
    }
    return players->WeaponController.get();
}

// The type tag selects the handler, and the handler confirms the class with a dynamic_cast,
// warning and doing nothing on a mismatch. Weapons, skins and abilities return straight from the
// switch and skip the shared save at the end; skins save within EquipSkin and UnequipSkin instead.
void StuffManager::EquipItem(GameItem* item, bool equipOnly) {
    if (item == nullptr) {
        return;
    }
    // Without a hub equipping still works.
    if (GameEventManager* hub = GameEventManager::InstanceOrNull(); hub != nullptr && hub->Event) {
        hub->Event->EquipItemEvent(item->ID);
    }
    switch (item->Type) {
    case ItemsTypes::Weapon:
        ProceedWeapon(item, equipOnly);
        return;
    case ItemsTypes::PatronContainer:
        ProceedPatronContainer(item);
        break;
    case ItemsTypes::Clothes:
    case ItemsTypes::Accessory:
        ProceedSkin(item, equipOnly);
        return;
    case ItemsTypes::Ability:
        ProceedAbility(item);
        return;
    case ItemsTypes::Pack:
        ProceedPack(item);
        break;
    case ItemsTypes::Bonus:
        ProceedBonus(item);
        break;
    case ItemsTypes::PowerUp:
        ProceedPowerUp(item, false);
        break;
    case ItemsTypes::Vehicle:
        ProceedVehicle(item);
        break;
    // Nothing is applied for medicine here; its own case keeps it out of the error branch below.
    case ItemsTypes::Medicine:
        break;
    case ItemsTypes::ColorChanger:
    case ItemsTypes::Money:
    case ItemsTypes::None:
        engine::Log::Error("Unknown item type");
        break;
    }
    PlayerStoreProfile::SaveLoadout();
}

void StuffManager::ProceedWeapon(GameItem* item, bool equipOnly) {
    auto* weapon = dynamic_cast<GameItemWeapon*>(item);
    if (weapon == nullptr) {
        engine::Log::Warning("Trying to proceed unknown item as weapon.");
        return;
    }
    std::string key;
    // AlredyEquiped searches the skins too, so the key could name a skin slot. The count confirms
    // that it belongs to the weapons before UnequipWeapon turns it into a slot number.
    if (AlredyEquiped(weapon, key) && PlayerStoreProfile::CurrentLoadout().Weapons.count(key)) {
        if (!equipOnly) {
            UnequipWeapon(key);
        }
        return;
    }
    const ShopManager* shop = ShopManager::Instance();
    // With the shop open the slot is chosen in the dialog, so nothing is equipped at this point.
    if (shop != nullptr && shop->IsOpen()) {
        ShopManager::Instance()->OpenDialogPanel(weapon);
        return;
    }
    WeaponController* holder = Holder();
    if (holder == nullptr || !CanEquipInstantly(weapon, false)) {
        return;
    }
    // A negative slot means that no slot of the weapon's type is free; the weapon then stays off
    // instead of displacing another.
    const int slot = holder->WeaponSet.GetEmptySlotOfTypeInt(
        WeaponController::GetTargetSlot(weapon->Weapon.get()));
    if (slot >= 0) {
        holder->EquipWeapon(weapon, slot, false);
    }
}

// Skins need no free place because EquipSkin removes whatever is in the way. A weapon needs an
// empty slot of its type, except when asked about at purchase. The kinds that fall to the default
// answer false.
bool StuffManager::CanEquipInstantly(const GameItem* item, bool onBuy) const {
    if (item == nullptr) {
        return false;
    }
    switch (item->Type) {
    case ItemsTypes::Clothes:
    case ItemsTypes::Accessory:
    case ItemsTypes::Vehicle:
        return true;
    case ItemsTypes::Weapon: {
        if (onBuy) {
            return true;
        }
        const auto* weapon = dynamic_cast<const GameItemWeapon*>(item);
        const WeaponController* holder = Holder();
        return weapon != nullptr && holder != nullptr &&
               holder->WeaponSet.GetEmptySlotOfTypeInt(
                   WeaponController::GetTargetSlot(weapon->Weapon.get())) >= 0;
    }
    default:
        return false;
    }
}

// Puts the weapon into a given slot, moves it there, or takes it off. For a weapon held in slot 1,
// a request for slot 3 empties 1 and fills 3, while a request for slot 1 just empties it. With
// equipOnly the weapon goes into the slot without the removal step.
void StuffManager::EquipWeapon(GameItemWeapon* item, int slotIndex, bool equipOnly) {
    WeaponController* holder = Holder();
    if (item == nullptr || holder == nullptr) {
        return;
    }
    std::string key;
    const bool equipped =
        AlredyEquiped(item, key) && PlayerStoreProfile::CurrentLoadout().Weapons.count(key);
    ShopManager* shop = ShopManager::Instance();
    if (!equipped || equipOnly) {
        holder->EquipWeapon(item, slotIndex, false);
        // EquipAll restores what has just been loaded, so an equip-only call neither saves nor
        // refreshes the shop.
        if (!equipOnly) {
            PlayerStoreProfile::SaveLoadout();
            if (shop != nullptr) {
                shop->UpdateInfo();
            }
        }
        return;
    }
    const int current = Loadout::WeaponSlotFromKey(key);
    holder->UnEquipWeapon(current);
    if (current != slotIndex) {
        holder->EquipWeapon(item, slotIndex, false);
        PlayerStoreProfile::SaveLoadout();
    }
    if (shop != nullptr) {
        shop->UpdateInfo();
    }
}

// The holder is changed before the shop refresh, so that the shop reads the slot after the
// removal. Without a holder the refresh and the save still happen.
void StuffManager::UnequipWeapon(const std::string& slotKey) {
    if (WeaponController* holder = Holder()) {
        holder->UnEquipWeapon(Loadout::WeaponSlotFromKey(slotKey));
    }
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->UpdateInfo();
    }
    PlayerStoreProfile::SaveLoadout();
}

// Without a weapon controller the slot counts as empty.
bool StuffManager::WeaponSlotIsEmpty(int slotIndex) const {
    const WeaponController* holder = Holder();
    return holder == nullptr || holder->WeaponSet.SlotIsEmpty(slotIndex);
}

void StuffManager::ProceedSkin(GameItem* item, bool equipOnly) {
    auto* skin = dynamic_cast<GameItemSkin*>(item);
    if (skin == nullptr) {
        engine::Log::Warning("Trying to proceed unknown item as skin.");
        return;
    }
    // With equipOnly a worn skin goes through EquipSkin again, which writes the same ids and
    // redraws, instead of being toggled off.
    if (AlredyEquiped(skin) && !equipOnly) {
        UnequipSkin(skin, true, false);
    } else {
        EquipSkin(skin, false);
    }
}

// Clears the needed slots, records the id in them, adds the related accessories and then redraws.
// With withoutUpdate the redraw is left to the caller.
void StuffManager::EquipSkin(GameItemSkin* skin, bool withoutUpdate) {
    if (skin == nullptr) {
        return;
    }
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    // A worn skin gives way as a whole. If id 5 fills slots A and B and the new id 7 needs B and
    // C, UnequipSkin zeroes A and B, then the next loop writes 7 into B and C, leaving A at 0.
    // Writing first would let that zeroing erase the new id in B.
    for (const SkinSlot slot : skin->OccupiedSlots) {
        auto* worn = dynamic_cast<GameItemSkin*>(ItemInSkinSlot(slot));
        // A skin must not remove itself when it is put on again, since that would also drop its
        // related abilities.
        if (worn != nullptr && worn != skin && worn->ID != skin->ID) {
            UnequipSkin(worn, true, true);
        }
    }
    for (const SkinSlot slot : skin->OccupiedSlots) {
        loadout.Skin[Loadout::KeyFromSkinSlot().at(slot)] = skin->ID;
    }
    if (auto* clothes = dynamic_cast<GameItemClothes*>(skin)) {
        // Accessories are equipped without their own redraw; the one below shows the outfit and
        // its accessories together. Each of them may in turn push other skins out of its slots.
        for (const engine::Ptr<GameItemAccessory>& accessory : clothes->RelatedAccesories) {
            EquipSkin(accessory.get(), true);
        }
    }
    if (!withoutUpdate) {
        RedrawPlayer();
    }
    PlayerStoreProfile::SaveLoadout();
}

// Zero marks an empty slot, so the keys stay in the loadout. Related accessories leave with the
// clothes, without a redraw of their own. withAbility says whether related abilities go too;
// UnequipAbility passes false when it is the one removing the skin.
void StuffManager::UnequipSkin(GameItemSkin* skin, bool withAbility, bool withoutUpdate) {
    if (skin == nullptr) {
        return;
    }
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    for (const SkinSlot slot : skin->OccupiedSlots) {
        loadout.Skin[Loadout::KeyFromSkinSlot().at(slot)] = 0;
    }
    if (auto* clothes = dynamic_cast<GameItemClothes*>(skin)) {
        for (const engine::Ptr<GameItemAccessory>& accessory : clothes->RelatedAccesories) {
            UnequipSkin(accessory.get(), true, true);
        }
    }
    if (!withoutUpdate) {
        RedrawPlayer();
    }
    if (withAbility) {
        for (const engine::Ptr<GameItemAbility>& ability : skin->RelatedAbilitys) {
            // False keeps UnequipAbility from coming back to this skin and recursing without end.
            UnequipAbility(ability.get(), false);
        }
    }
    PlayerStoreProfile::SaveLoadout();
}

void StuffManager::ProceedAbility(GameItem* item) {
    auto* ability = dynamic_cast<GameItemAbility*>(item);
    if (ability == nullptr) {
        engine::Log::Warning("Trying to proceed unknown item as ability.");
        return;
    }
    if (!AlredyEquiped(ability)) {
        // No slot comes with a plain request, so slot 1 is used; the super-power dialog calls
        // EquipAbility with the slot that was picked.
        EquipAbility(ability, 1);
    } else {
        UnequipAbility(ability, true);
    }
}

// Related skins come on with the ability and replace whatever was worn in their slots. Each one
// redraws the player.
void StuffManager::EquipAbility(GameItemAbility* ability, int slotIndex) {
    if (ability == nullptr) {
        return;
    }
    PlayerAbilityManager::AddAbility(ability, slotIndex);
    for (const engine::Ptr<GameItemSkin>& skin : ability->RelatedSkins) {
        EquipSkin(skin.get(), false);
    }
}

// withSkin is false when a skin's removal started the call. In the other direction the related
// skins are removed with withAbility false, so either chain ends after one step: ability to skin,
// or skin to ability.
void StuffManager::UnequipAbility(GameItemAbility* ability, bool withSkin) {
    if (ability == nullptr) {
        return;
    }
    PlayerAbilityManager::RemoveAbility(ability);
    if (withSkin) {
        for (const engine::Ptr<GameItemSkin>& skin : ability->RelatedSkins) {
            UnequipSkin(skin.get(), false, false);
        }
    }
}

// Ammunition occupies no slot; the stock is only told to update the item's ammo type.
void StuffManager::ProceedPatronContainer(GameItem* item) {
    auto* ammo = dynamic_cast<GameItemAmmo*>(item);
    if (ammo == nullptr) {
        engine::Log::Warning("Trying to proceed unknown item as ammo.");
        return;
    }
    if (AmmoManager* stock = AmmoManager::Instance()) {
        stock->UpdateAmmo(ammo->AmmoType);
    }
}

// Adds money or raises the VIP level, and needs the player's values to exist before it touches
// them.
void StuffManager::ProceedBonus(GameItem* item) {
    auto* bonus = dynamic_cast<GameItemBonus*>(item);
    if (bonus == nullptr) {
        engine::Log::Warning("Trying to proceed unknown item as bonus.");
        return;
    }
    if (PlayerInfoManager::Instance() == nullptr) {
        engine::Log::Error("StuffManager: no player values to give the bonus to");
        return;
    }
    switch (bonus->BonusType) {
    case BonusTypes::Money:
        PlayerInfoManager::SetMoney(PlayerInfoManager::Money() + bonus->BonusValue);
        break;
    case BonusTypes::VIP:
        // The level can only rise: a level 2 bonus leaves a level 3 player at 3, while a level 4
        // bonus lifts that player to 4.
        if (PlayerInfoManager::VipLevel() < bonus->BonusValue) {
            PlayerInfoManager::SetVipLevel(bonus->BonusValue);
        }
        break;
    case BonusTypes::WeaponSlot:
        // Bought, the slot that names it is available.
        break;
    }
}

void StuffManager::ProceedPowerUp(GameItem* item, bool equipOnly) {
    auto* powerUp = dynamic_cast<GameItemPowerUp*>(item);
    if (powerUp == nullptr) {
        engine::Log::Warning("Trying to proceed unknown item as PowerUp.");
        return;
    }
    if (StatisticsManager* statistics = StatisticsManager::Instance()) {
        statistics->UpdateLovelyTransformers();
    }
    // AlredyEquiped reads isActive for a power-up, so a second request stops one that is running.
    if (!AlredyEquiped(powerUp) || equipOnly) {
        powerUp->Activate();
    } else {
        powerUp->Deactivate();
    }
}

// The contents are handed over through the shop's Give and not equipped directly, so without a
// shop manager nothing is given.
void StuffManager::ProceedPack(GameItem* item) {
    auto* pack = dynamic_cast<GameItemPack*>(item);
    if (pack == nullptr) {
        engine::Log::Warning("Trying to proceed unknown item as ItemPack.");
        return;
    }
    ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr) {
        return;
    }
    // A copy: giving an item may reach this pack again.
    const std::vector<engine::Ptr<GameItem>> packed = pack->PackedItems;
    for (const engine::Ptr<GameItem>& packedItem : packed) {
        shop->Give(packedItem.get(), false);
    }
}

// Hands the vehicle to the garage, the same place AlredyEquiped looks to tell whether it is in
// use.
void StuffManager::ProceedVehicle(GameItem* item) {
    auto* vehicle = dynamic_cast<GameItemVehicle*>(item);
    if (vehicle == nullptr) {
        engine::Log::Warning("Trying to proceed unknown item as vehicle.");
        return;
    }
    if (GarageManager* garage = GarageManager::Instance()) {
        garage->SetVehicle(vehicle);
    }
}

bool StuffManager::AlredyEquiped(const GameItem* item) const {
    std::string key;
    return AlredyEquiped(item, key);
}

// Each kind has its own source of truth: a power-up its running flag, a vehicle the garage, an
// ability the ability manager, and the rest the loadout ids. The key is filled only in the last
// case. For a skin in several slots it is the first matching entry.
bool StuffManager::AlredyEquiped(const GameItem* item, std::string& key) const {
    key.clear();
    if (item == nullptr) {
        return false;
    }
    if (const auto* powerUp = dynamic_cast<const GameItemPowerUp*>(item)) {
        return powerUp->isActive;
    }
    if (const auto* vehicle = dynamic_cast<const GameItemVehicle*>(item)) {
        const GarageManager* garage = GarageManager::Instance();
        const auto* spot = garage != nullptr ? garage->MainRespawner.get() : nullptr;
        // The prefabs are compared, not the items, so two vehicle items sharing a prefab would
        // both count as equipped.
        return spot != nullptr && vehicle->VehiclePrefab &&
               spot->ObjectPrefab.get() == vehicle->VehiclePrefab.get();
    }
    if (const auto* ability = dynamic_cast<const GameItemAbility*>(item)) {
        return PlayerAbilityManager::IsAbilityAdded(ability);
    }
    const Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    for (const auto& [slotKey, id] : loadout.Weapons) {
        if (id == item->ID) {
            key = slotKey;
            return true;
        }
    }
    for (const auto& [slotKey, id] : loadout.Skin) {
        if (id == item->ID) {
            key = slotKey;
            return true;
        }
    }
    return false;
}

// A key absent from the loadout reads the same as an empty slot, 0, and the lookup adds no entry.
int StuffManager::IDInSkinSlot(SkinSlot slot) const {
    const Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    const auto found = loadout.Skin.find(Loadout::KeyFromSkinSlot().at(slot));
    return found != loadout.Skin.end() ? found->second : 0;
}

GameItem* StuffManager::ItemInSkinSlot(SkinSlot slot) const {
    return Registered(IDInSkinSlot(slot));
}

// Both bodies are drawn from the same loadout, so the ragdoll wears what the normal body wears.
void StuffManager::RedrawPlayer() {
    for (StuffHelper* helper : {CurrentHelper(), CurrentHelperRagdoll()}) {
        if (helper != nullptr) {
            UpdateAllAccesories(helper, nullptr);
            UpdateClothes(helper, nullptr);
        }
    }
}

void StuffManager::UpdateAllAccesories(StuffHelper* customHelper,
                                       const Game::Shop::Loadout* customLoadout) {
    StuffHelper* helper = customHelper != nullptr ? customHelper : CurrentHelper();
    if (helper == nullptr) {
        return;
    }
    const Loadout& loadout =
        customLoadout != nullptr ? *customLoadout : PlayerStoreProfile::CurrentLoadout();
    // Keys without an accessory are visited too; that is how the model of one just taken off
    // disappears.
    for (const char* key : AccessoryKeys) {
        UpdateOneAccesory(*helper, loadout, key);
    }
}

// Empties the slot's placeholder, then hangs the recorded accessory there if this is its main
// slot. A body without a placeholder for the slot is left alone.
void StuffManager::UpdateOneAccesory(StuffHelper& helper, const Game::Shop::Loadout& loadout,
                                     const std::string& key) {
    const SkinSlot slot = Loadout::SkinSlotFromKey().at(key);
    engine::Transform* placeholder = helper.GetPlaceholder(slot);
    if (placeholder == nullptr) {
        return;
    }
    // Detaching shortens the child list, so the walk runs from the end: three children are taken
    // as 2, 1, 0. Counting upwards would skip some.
    for (int i = placeholder->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = placeholder->GetChild(i)->gameObject();
        // Off at once: the frame's redraws must not see the model being destroyed.
        child->transform()->SetParent(nullptr, false);
        child->SetActive(false);
        engine::Object::Destroy(child);
    }
    const auto found = loadout.Skin.find(key);
    const auto* accessory = dynamic_cast<const GameItemAccessory*>(
        Registered(found != loadout.Skin.end() ? found->second : 0));
    // An accessory covering several slots is recorded under each key, but its model hangs at the
    // first slot alone; without this test it would appear once per slot.
    if (accessory == nullptr || accessory->OccupiedSlots.empty() ||
        accessory->OccupiedSlots.front() != slot) {
        return;
    }
    engine::GameObject* model = accessory->ModelPrefab.get();
    if (model == nullptr) {
        engine::Log::Error("Accesorry model doesn't exist.");
        return;
    }
    engine::GameObject* worn = engine::World::Current().Instantiate(*model, placeholder);
    engine::Transform* placed = worn->transform();
    // The model takes the placeholder's own position, rotation and scale, whatever offset the
    // prefab was stored with.
    placed->SetLocalPosition(engine::Vector3::zero);
    placed->SetLocalRotation(engine::Quaternion::identity);
    placed->SetLocalScale(engine::Vector3::one);
}

// Draws the worn clothes first and then the default ones where nothing is worn. An outfit filling
// several slots is met once per key, and the repeats give the same picture.
void StuffManager::UpdateClothes(StuffHelper* customHelper,
                                 const Game::Shop::Loadout* customLoadout) {
    StuffHelper* helper = customHelper != nullptr ? customHelper : CurrentHelper();
    if (helper == nullptr) {
        return;
    }
    const Loadout& loadout =
        customLoadout != nullptr ? *customLoadout : PlayerStoreProfile::CurrentLoadout();
    for (const auto& [key, id] : loadout.Skin) {
        const auto* clothes =
            id != 0 ? dynamic_cast<const GameItemClothes*>(Registered(id)) : nullptr;
        if (clothes == nullptr || clothes->OccupiedSlots.empty()) {
            continue;
        }
        // The first occupied slot carries the whole mesh, and the others are switched off so that
        // their old parts do not show through. For slots A, B and C, A is shown while B and C are
        // hidden.
        ShowOnRenderer(*helper, clothes->OccupiedSlots.front(), *clothes);
        for (std::size_t i = 1; i < clothes->OccupiedSlots.size(); ++i) {
            ClearSkinSlot(*helper, clothes->OccupiedSlots[i]);
        }
    }
    for (const engine::Ptr<GameItemClothes>& entry : helper->DefaultClotheses) {
        const GameItemClothes* clothes = entry.get();
        if (clothes == nullptr || clothes->OccupiedSlots.empty()) {
            continue;
        }
        // One filled slot is enough to drop the default piece. Drawing it anyway would overwrite
        // or hide what the first loop has just shown.
        bool covered = false;
        for (const SkinSlot slot : clothes->OccupiedSlots) {
            const auto found = loadout.Skin.find(Loadout::KeyFromSkinSlot().at(slot));
            covered = covered || (found != loadout.Skin.end() && found->second != 0);
        }
        if (covered) {
            continue;
        }
        // A piece marked HideByDefault stands for a part that stays invisible while nothing is
        // worn there.
        if (clothes->HideByDefault) {
            ClearSkinSlot(*helper, clothes->OccupiedSlots.front());
        } else {
            ShowOnRenderer(*helper, clothes->OccupiedSlots.front(), *clothes);
        }
        for (std::size_t i = 1; i < clothes->OccupiedSlots.size(); ++i) {
            ClearSkinSlot(*helper, clothes->OccupiedSlots[i]);
        }
    }
}

// Does nothing until the player's body is available. Weapons return to the slots named by their
// keys, and skins go through EquipItem.
void StuffManager::EquipAll() {
    if (CurrentHelper() == nullptr) {
        return;
    }
    // Copies: equipping writes into the loadout being walked.
    const std::map<std::string, int> weapons = PlayerStoreProfile::CurrentLoadout().Weapons;
    for (const auto& [key, id] : weapons) {
        auto* weapon = dynamic_cast<GameItemWeapon*>(Registered(id));
        // An id that is not a registered weapon gets -1 and is passed over, as is a key that
        // yields a negative slot.
        const int slot = weapon != nullptr ? Loadout::WeaponSlotFromKey(key) : -1;
        if (slot >= 0) {
            EquipWeapon(weapon, slot, true);
        }
    }
    std::vector<int> skins;
    for (const auto& [key, id] : PlayerStoreProfile::CurrentLoadout().Skin) {
        skins.push_back(id);
    }
    for (const int id : skins) {
        // Equip-only matters here: a skin's id occurs once per slot it fills, and a toggle would
        // take the skin off at the second occurrence.
        EquipItem(Registered(id), true);
    }
}

// An id of 0 means there is no player changer to restore. Otherwise the usual entry point is used,
// which activates a power-up that is not yet running.
void StuffManager::ActivateLastPlayerChanger() {
    const int id = PlayerStoreProfile::LoadPlayerChangerID();
    if (id == 0) {
        return;
    }
    if (GameItem* item = Registered(id)) {
        EquipItem(item, false);
    }
}
