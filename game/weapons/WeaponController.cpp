/*
 * Manages the weapon a holder has in hand and carries out the effects of its attacks. The Attack
 * overloads only record a request; InvokedAttack hands it to the weapon, which answers through the
 * delegates InitWeapon binds, and the handlers here add sound, flash, kick and damage. The weapon
 * comes from the slot set or from the plain Weapons list, and a change of weapon runs
 * DeInitWeapon, then replaces currentWeapon, then runs InitWeapon. A slot pairs a template with an
 * instance taken from the pool, and equipping also writes the player's loadout.
 */
#include "game/weapons/WeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PoolManager.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/ui/UIGame.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponHooks.h"
#include "game/weapons/WeaponManager.h"

#include <algorithm>

bool WeaponController::WeaponSlot::Available() const {
    // A slot without an unlock item is free to use. One with an item stays unavailable while there
    // is no shop to confirm the purchase.
    if (BuyToUnlock == nullptr) {
        return true;
    }
    const ShopManager* shop = ShopManager::Instance();
    return shop != nullptr && shop->BoughtAlredy(BuyToUnlock);
}

void WeaponController::OnDestroy() {
    // Undoes the Add in Initialization, so the menu event doesn't call a destroyed controller.
    if (UIGame* game = UIGame::Instance()) {
        game->OnExitInMenu.Remove(this, &WeaponController::OnExitToMenu);
    }
}

void WeaponController::Initialization() {
    const WeaponHooks& hooks = WeaponHooks::Get();
    playerProfile = GetComponent<PlayerStoreProfile>();
    // Owner has to be known before ActivateFists, because InitWeapon reaches UpdateAmmoText, which
    // asks whether Owner is the player.
    Owner = hooks.EntityOn(this);
    player = hooks.IsPlayer(Owner) ? Owner : nullptr;
    ActivateFists();
    if (Owner == nullptr) {
        engine::Log::Error("Can't find owner!");
    }
    if (player != nullptr && !AmmoText) {
        engine::Log::Error("AmmoText is not set");
    }
    attackTargetParameters = AttackTargetParameters{};
    // The Contains test lets Initialization run again without a second subscription, which would
    // deinitialize the weapon twice on one exit.
    if (UIGame* game = UIGame::Instance();
        game != nullptr && !game->OnExitInMenu.Contains(this, &WeaponController::OnExitToMenu)) {
        game->OnExitInMenu.Add(this, &WeaponController::OnExitToMenu);
    }
}

// Runs only the weapon's own DeInit. The delegates stay bound and the object stays active, unlike
// after DeInitWeapon.
void WeaponController::Deinitialization() {
    if (Weapon* weapon = currentWeapon.get()) {
        weapon->DeInit();
    }
}

void WeaponController::OnExitToMenu() {
    // Other controllers listen to the same event, but only the default player's one reacts.
    if (WeaponHooks::Get().DefaultPlayerWeaponController() == this) {
        Deinitialization();
    }
}

// Does not fire. It notes which form of attack InvokedAttack will use, and without a weapon in
// hand the earlier request stands.
void WeaponController::Attack() {
    if (currentWeapon) {
        attackTargetParameters.AttackMethod = AttackMethod::Attack;
    }
}

void WeaponController::Attack(HitEntity* entity) {
    if (currentWeapon) {
        attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
        attackTargetParameters.Victim = entity;
    }
}

void WeaponController::Attack(const engine::Vector3& direction) {
    if (currentWeapon) {
        attackTargetParameters.AttackMethod = AttackMethod::AttackByDirection;
        attackTargetParameters.Direction = direction;
    }
}

void WeaponController::AttackWithWeapon() {
    InvokedAttack();
}

// A request isn't tied to the weapon that was in hand when it was made. After one call with a
// direction, two invocations both use that direction, even if the weapon changed in between.
void WeaponController::InvokedAttack() {
    Weapon* weapon = currentWeapon.get();
    if (weapon == nullptr) {
        return;
    }
    // The request stays recorded: the weapon's own state rules decide what fires.
    switch (attackTargetParameters.AttackMethod) {
    case AttackMethod::Attack:
        weapon->Attack(Owner);
        break;
    case AttackMethod::AttackByDirection:
        weapon->Attack(Owner, attackTargetParameters.Direction);
        break;
    case AttackMethod::AttackEntity:
        weapon->Attack(Owner, attackTargetParameters.Victim);
        break;
    default:
        engine::Log::Error("Unsupported attack method!");
        break;
    }
}

void WeaponController::MeleeWeaponAttack(int attackState) {
    if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.get())) {
        melee->MeleeAttack(attackState);
    }
}

// The fists are the weapon in the first slot of type None. If the set has no such slot,
// currentWeapon stays empty, InitWeapon returns at once and the holder is left with nothing in
// hand.
void WeaponController::ActivateFists() {
    if (WeaponSet.Locked) {
        // A quest handed out the weapon in hand: take it again only when the HUD lost its icon.
        Weapon* weapon = currentWeapon.get();
        if (weapon != nullptr && WeaponImage && WeaponImage->sprite() != weapon->image) {
            InitWeapon();
        }
        return;
    }
    // Must run while currentWeapon still points to the old weapon, or that one would stay visible
    // with its delegates bound.
    DeInitWeapon();
    currentWeapon = nullptr;
    if (const WeaponSlot* fists = WeaponSet.GetFirstSlotOfType(WeaponSlotTypes::None)) {
        currentWeapon = fists->WeaponInstance;
    }
    InitWeapon();
}

void WeaponController::ChooseSlot(int slotIndex) {
    // A negative index is refused as one past the end is.
    if (WeaponSet.Locked || slotIndex < 0 ||
        slotIndex >= static_cast<int>(WeaponSet.Slots.size())) {
        return;
    }
    // Choosing an empty slot is allowed: the old weapon is put away and nothing replaces it.
    // Whether the slot has been bought isn't checked here, so callers test that first, as
    // UIWeaponHelper::OnClick does.
    DeInitWeapon();
    currentWeapon = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)].WeaponInstance;
    InitWeapon();
    currentSlotIndex = slotIndex;
}

// Returns the item ID the slot held before, or -1 when the request is refused. UnEquipWeapon
// stores 0 for an emptied slot, so 0 is a normal result and not a failure.
int WeaponController::EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool temporary) {
    if (WeaponSet.Locked || slotIndex < 0 ||
        slotIndex >= static_cast<int>(WeaponSet.Slots.size())) {
        return -1;
    }
    if (weaponItem == nullptr) {
        engine::Log::Error("EquipWeapon: no weapon item");
        return -1;
    }
    // The slot's instance is about to go back to the pool, so it is first taken out of the hand
    // and its delegates are cleared.
    if (slotIndex == currentSlotIndex) {
        ActivateFists();
    }
    Game::Shop::Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    // This is a reference into the loadout, so the old ID has to be copied before the new one is
    // written through it.
    int& savedID = loadout.Weapons[Game::Shop::Loadout::KeyFromWeaponSlot(slotIndex)];
    const int previous = savedID;
    savedID = weaponItem->ID;

    const auto index = static_cast<std::size_t>(slotIndex);
    WeaponSet.Slots[index].WeaponPrefab = weaponItem->Weapon.get();
    if (!WeaponSet.Slots[index].WeaponPrefab) {
        engine::Log::Error("EquipWeapon: the item " + std::to_string(weaponItem->ID) +
                           " has no weapon template");
    }
    // Builds the instance from WeaponPrefab, so the template must be set before this call and the
    // instance read only after it.
    UpdateWeaponSlotPlaceholder(slotIndex);
    Weapon* instance = WeaponSet.Slots[index].WeaponInstance.get();
    if (auto* ranged = dynamic_cast<RangedWeapon*>(instance)) {
        // A weapon handed out for a while never runs out; bought again it counts its rounds.
        ranged->IsFiniteAmmo = !temporary;
    } else if (dynamic_cast<MeleeWeapon*>(instance) != nullptr) {
        // A new melee instance needs the player's stats, which UpdatePlayerStats passes on to the
        // weapon in slot 1.
        UpdatePlayerStats();
    }
    // A temporary weapon changes the loadout in memory but doesn't trigger a save here.
    if (!temporary) {
        PlayerStoreProfile::SaveLoadout();
    }
    // Raised last, so listeners already see the slot with its new template and instance.
    SlotItemChanged.Invoke(slotIndex, weaponItem);
    return previous;
}

void WeaponController::UnEquipWeapon(int slotIndex) {
    if (WeaponSet.Locked || slotIndex < 0 ||
        slotIndex >= static_cast<int>(WeaponSet.Slots.size())) {
        return;
    }
    // As in EquipWeapon, the weapon must leave the hand before its instance returns to the pool.
    if (slotIndex == currentSlotIndex) {
        ActivateFists();
    }
    PlayerStoreProfile::CurrentLoadout()
        .Weapons[Game::Shop::Loadout::KeyFromWeaponSlot(slotIndex)] = 0;
    WeaponSlot& slot = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)];
    slot.WeaponPrefab = nullptr;
    // When the pool no longer exists, the slot just drops its reference to the instance.
    if (Weapon* instance = slot.WeaponInstance.get();
        instance != nullptr && PoolManager::Exists()) {
        PoolManager::Instance().ReturnToPool(instance);
    }
    slot.WeaponInstance = nullptr;
    SlotItemChanged.Invoke(slotIndex, nullptr);
    PlayerStoreProfile::SaveLoadout();
}

// Rebuilds the slot's instance from its template: the old object goes back to the pool, and a new
// one is taken, attached to the body and hidden.
void WeaponController::UpdateWeaponSlotPlaceholder(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(WeaponSet.Slots.size())) {
        return;
    }
    WeaponSlot& slot = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)];
    // Checked before anything changes, so without a pool the slot keeps the instance it had.
    if (!PoolManager::Exists()) {
        engine::Log::Error("UpdateWeaponSlotPlaceholder: no pool to take the weapon from");
        return;
    }
    PoolManager& pool = PoolManager::Instance();
    if (Weapon* old = slot.WeaponInstance.get()) {
        pool.ReturnToPool(old);
    }
    // Cleared before the early returns below, so an absent template or a failed take doesn't leave
    // the slot pointing at an object already given back.
    slot.WeaponInstance = nullptr;
    Weapon* prefab = slot.WeaponPrefab.get();
    if (prefab == nullptr) {
        return;
    }
    Weapon* instance = pool.GetFromPool(prefab);
    if (instance == nullptr) {
        return;
    }
    engine::Transform* placed = instance->transform();
    // Without a placeholder the weapon still moves with the body.
    engine::GameObject* placeholder = slot.Placeholder.get();
    placed->SetParent(placeholder != nullptr ? placeholder->transform() : transform(), false);
    // The local placement is reset because a reused object can bring the offset, rotation or scale
    // of its last use.
    placed->SetLocalRotation(engine::Quaternion::identity);
    placed->SetLocalPosition(engine::Vector3::zero);
    placed->SetLocalScale(engine::Vector3::one);
    slot.WeaponInstance = instance;
    // The weapon waits hidden in its slot until InitWeapon makes it current.
    instance->gameObject()->SetActive(false);
}

// Makes currentWeapon usable: shows it, runs its Init and binds its events to this controller. It
// doesn't put away a previous weapon, so callers that change weapons run DeInitWeapon first.
void WeaponController::InitWeapon() {
    Weapon* weapon = currentWeapon.get();
    if (weapon == nullptr) {
        return;
    }
    if (WeaponImage) {
        WeaponImage->SetSprite(weapon->image);
    }
    weapon->gameObject()->SetActive(true);
    weapon->Init();
    // Clearing before adding keeps a single subscription when the same weapon is initialized
    // twice, as the locked path of ActivateFists can do. A double one would apply each hit's
    // damage twice.
    weapon->PerformAttackEvent.Clear();
    weapon->PerformAttackEvent.Add(this, &WeaponController::PerformAttackEvent);
    weapon->InflictDamageEvent.Clear();
    weapon->InflictDamageEvent.Add(this, &WeaponController::InflictDamageEvent);
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    // A gun paid for with energy has no rounds to show, so it is treated like a melee weapon and
    // the ammunition text is switched off.
    if (ranged != nullptr && ranged->EnergyCost == 0.0f) {
        ranged->AmmoChangedEvent.Clear();
        ranged->AmmoChangedEvent.Add(this, &WeaponController::AmmoChanged);
        ranged->RechargeStartedEvent.Clear();
        ranged->RechargeStartedEvent.Add(this, &WeaponController::RechargeStarted);
        if (AmmoText) {
            AmmoText->SetEnabled(true);
        }
        // The event reports only later changes, so the first count has to be written here.
        UpdateAmmoText(ranged);
    } else if (AmmoText) {
        AmmoText->SetEnabled(false);
    }
}

void WeaponController::DeInitWeapon() {
    Weapon* weapon = currentWeapon.get();
    if (weapon == nullptr) {
        return;
    }
    // Cleared ahead of DeInit, so an attack or a hit raised while the weapon shuts down no longer
    // reaches this controller.
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    weapon->DeInit();
    if (AmmoText) {
        AmmoText->SetEnabled(false);
    }
    weapon->gameObject()->SetActive(false);
}

// Runs once for each announced attack, not for each hit, so a shotgun's pellets share one sound,
// flash and kick.
void WeaponController::PerformAttackEvent(Weapon* weapon) {
    weapon->PlayAttackSound(AudioSource.get());
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) {
        MakeShotFlash(ranged->Muzzle.get(), ranged->ShotSfx);
        MakeShotFireKick(ranged->FireKickPower);
    }
}

void WeaponController::InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                                          const engine::Vector3& hitPos,
                                          const engine::Vector3& hitVector,
                                          float defenceReduction) {
    // The bonus depends on this controller's Owner, while the hit is credited to the owner the
    // weapon passes in. With a multiplier of 1.5, a player's melee weapon of damage 20 deals 30,
    // and a gun of damage 20 still deals 20.
    const WeaponHooks& hooks = WeaponHooks::Get();
    const float multiplier = hooks.IsPlayer(Owner) && weapon->Archetype == WeaponArchetype::Melee
                                 ? meleeWeaponDamageMultipler
                                 : 1.0f;
    // The damage is read now, so a buff that changed it applies at once.
    hooks.ApplyHit(victim, weapon->WeaponDamageType, owner, multiplier * weapon->Damage, hitPos,
                   hitVector, defenceReduction);
}

void WeaponController::AmmoChanged(Weapon* weapon) {
    UpdateAmmoText(dynamic_cast<RangedWeapon*>(weapon));
}

void WeaponController::RechargeStarted(Weapon* weapon) {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) {
        ranged->PlayRechargeSound(AudioSource.get());
    }
}

void WeaponController::MakeShotFlash(engine::Transform* muzzle, ShotSFXType type) {
    WeaponManager* manager = WeaponManager::Instance();
    // A gun without a muzzle, or a scene without a manager, shoots without a flash.
    if (manager != nullptr && muzzle != nullptr) {
        manager->StartShootSFX(muzzle, type);
    }
}

void WeaponController::MakeShotFireKick(float kickPower) {
    // NPC guns come through the same handler, so the kick is limited to the player's controller.
    if (player != nullptr) {
        WeaponHooks::Get().MakeFireKick(kickPower);
    }
}

// The multiplier is a stored copy of the stat, so this has to run again after the stat changes for
// later hits to use it.
void WeaponController::UpdatePlayerStats() {
    const WeaponHooks& hooks = WeaponHooks::Get();
    if (!hooks.IsPlayer(Owner) || hooks.IsTransformer(Owner)) {
        return;
    }
    meleeWeaponDamageMultipler = hooks.PlayerStat(Owner, WeaponStat::MeleeWeaponDamage);
    // The melee weapon is looked for by position, at index 1, and not by slot type. The size test
    // covers sets with a single slot or none.
    if (WeaponSet.Slots.size() > 1) {
        if (auto* melee = dynamic_cast<MeleeWeapon*>(WeaponSet.Slots[1].WeaponInstance.get())) {
            melee->UpdateStats(Owner);
        }
    }
}

void WeaponController::CheckReloadOnWakeUp() {
    auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.get());
    // Goes straight to RechargeFinish and doesn't start a reload first. A partly filled cartridge
    // is left as it is.
    if (ranged != nullptr && ranged->AmmoInCartridgeCount() <= 0) {
        ranged->RechargeFinish();
    }
}

// With HideWeapon, switches only the object's visibility. Init, DeInit and the event bindings
// aren't touched, so the same weapon can be hidden and shown again without being taken anew.
void WeaponController::ShowWeapon() {
    if (Weapon* weapon = currentWeapon.get()) {
        weapon->gameObject()->SetActive(true);
    }
}

void WeaponController::HideWeapon() {
    if (Weapon* weapon = currentWeapon.get()) {
        weapon->gameObject()->SetActive(false);
    }
}

void WeaponController::UpdateAmmoText(RangedWeapon* rangedWeapon) {
    // NPC controllers receive the same ammunition events, and the owner test keeps their counts
    // off the player's text. A null weapon, from a failed cast, is ignored here too.
    if (rangedWeapon != nullptr && AmmoText && WeaponHooks::Get().IsPlayer(Owner)) {
        AmmoText->SetText(rangedWeapon->AmmoCountText());
    }
}

void WeaponController::UpdateAmmoText() {
    UpdateAmmoText(dynamic_cast<RangedWeapon*>(currentWeapon.get()));
}

// Steps through the Weapons list, which is separate from the slots. With three weapons, a step
// left from index 0 gives -1, which becomes 2; a step right from 2 gives 3, which InitWeapon wraps
// to 0.
void WeaponController::SwitchWeapon(bool right) {
    const int count = static_cast<int>(Weapons.size());
    if (count < 2) {
        return;
    }
    int index = right ? currentWeaponIndex + 1 : currentWeaponIndex - 1;
    while (index < 0) {
        index += count;
    }
    InitWeapon(index);
}

void WeaponController::InitWeapon(int index) {
    if (Weapons.empty()) {
        return;
    }
    // The count is added before the second remainder because C++ keeps the sign: with three
    // weapons, -1 % 3 is -1, then 2 after adding 3, and 2 % 3 is 2.
    const int count = static_cast<int>(Weapons.size());
    // A negative index wraps like one past the end.
    currentWeaponIndex = ((index % count) + count) % count;
    DeInitWeapon();
    currentWeapon = Weapons[static_cast<std::size_t>(currentWeaponIndex)];
    InitWeapon();
}

Weapon* WeaponController::GetWeapon(int index) const {
    if (index < 0 || index >= static_cast<int>(Weapons.size())) {
        return nullptr;
    }
    return Weapons[static_cast<std::size_t>(index)].get();
}

// Compares the name of the game object, not the weapon's Name field. Without a match it falls back
// to the first weapon in the list, so a result doesn't prove that the name was found.
Weapon* WeaponController::GetWeapon(const std::string& name) const {
    for (const engine::Ptr<Weapon>& weapon : Weapons) {
        if (weapon && weapon->gameObject()->name() == name) {
            return weapon.get();
        }
    }
    return Weapons.empty() ? nullptr : Weapons.front().get();
}

bool WeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
    // With a single weapon there is nothing to switch to, so the answer is false even if that
    // weapon has the wanted archetype.
    if (Weapons.size() < 2) {
        return false;
    }
    for (std::size_t i = 0; i < Weapons.size(); ++i) {
        Weapon* weapon = Weapons[i].get();
        if (weapon == nullptr || weapon->Archetype != archetype) {
            continue;
        }
        // Guns with neither cartridge nor reserve are passed over. In a list of a knife, a pistol
        // with 0 rounds and a rifle with 30, asking for Ranged activates index 2.
        if (archetype == WeaponArchetype::Ranged) {
            const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon);
            if (ranged == nullptr || ranged->AmmoCount() <= 0) {
                continue;
            }
        }
        InitWeapon(static_cast<int>(i));
        return true;
    }
    return false;
}

void WeaponController::AddWeaponInList(Weapon* weapon) {
    if (weapon == nullptr) {
        return;
    }
    const auto found =
        std::find_if(Weapons.begin(), Weapons.end(),
                     [&](const engine::Ptr<Weapon>& w) { return w.get() == weapon; });
    // Adding a weapon twice has no effect, so RemoveWeaponFromList needs to erase only one entry.
    if (found == Weapons.end()) {
        Weapons.emplace_back(weapon);
    }
}

void WeaponController::RemoveWeaponFromList(Weapon* weapon) {
    // Tries to move the holder to a melee weapon before the entry goes, so that a removed gun is
    // not left in hand when a melee weapon is available in the list.
    ActivateWeaponByType(WeaponArchetype::Melee);
    const auto found =
        std::find_if(Weapons.begin(), Weapons.end(),
                     [&](const engine::Ptr<Weapon>& w) { return w.get() == weapon; });
    if (found != Weapons.end()) {
        Weapons.erase(found);
    }
}

// Matches the exact type only, so Universal slots are not offered. ActivateFists relies on this to
// find the fists and not some general slot.
WeaponController::WeaponSlot* WeaponController::Set::GetFirstSlotOfType(WeaponSlotTypes type) {
    for (WeaponSlot& slot : Slots) {
        if (slot.WeaponSlotType == type) {
            return &slot;
        }
    }
    return nullptr;
}

// Accepts a Universal slot as well and returns whichever comes first, filled or locked alike; -1
// means there is none.
int WeaponController::Set::FirstSlotOfType(WeaponSlotTypes type) const {
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const WeaponSlotTypes slotType = Slots[i].WeaponSlotType;
        if (slotType == type || slotType == WeaponSlotTypes::Universal) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The strict form: exact type, no template, and no test of whether the slot has been bought.
WeaponController::WeaponSlot* WeaponController::Set::GetEmptySlotOfType(WeaponSlotTypes type) {
    for (WeaponSlot& slot : Slots) {
        if (slot.WeaponSlotType == type && !slot.WeaponPrefab) {
            return &slot;
        }
    }
    return nullptr;
}

// Looks for a slot that can be filled right now, so it must also be available. With a filled Main
// slot at 0 and a free Universal one at 1, asking for Main gives 1, where FirstSlotOfType gives 0.
int WeaponController::Set::GetEmptySlotOfTypeInt(WeaponSlotTypes type) const {
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const WeaponSlotTypes slotType = Slots[i].WeaponSlotType;
        if ((slotType == type || slotType == WeaponSlotTypes::Universal) && Slots[i].Available() &&
            !Slots[i].WeaponPrefab) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Weapon* WeaponController::Set::WeaponInSlot(int index) const {
    if (index < 0 || index >= static_cast<int>(Slots.size())) {
        return nullptr;
    }
    // This is the template and not the instance the holder carries, so changes meant for the
    // weapon in use don't belong on it.
    return Slots[static_cast<std::size_t>(index)].WeaponPrefab.get();
}

// Several weapon types share a slot: pistols and SMGs go to Additional, rifles and shotguns to
// Main. A null weapon, or a value outside the enum, gives Universal.
WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon* weapon) {
    if (weapon == nullptr) {
        return WeaponSlotTypes::Universal;
    }
    switch (weapon->Type) {
    case WeaponTypes::None:
        return WeaponSlotTypes::None;
    case WeaponTypes::Melee:
        return WeaponSlotTypes::Melee;
    case WeaponTypes::Pistol:
    case WeaponTypes::SMG:
        return WeaponSlotTypes::Additional;
    case WeaponTypes::Rifle:
    case WeaponTypes::Shotgun:
        return WeaponSlotTypes::Main;
    case WeaponTypes::Heavy:
        return WeaponSlotTypes::Heavy;
    }
    return WeaponSlotTypes::Universal;
}
