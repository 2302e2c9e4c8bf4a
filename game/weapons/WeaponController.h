#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/Weapon.h"

#include <string>
#include <vector>

class GameItem;
class GameItemWeapon;
class PlayerStoreProfile;

namespace engine {
class AudioSource;
class GameObject;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

// The kind of weapon a slot takes; Universal takes any.
enum class WeaponSlotTypes {
    None = -1,
    Melee = 0,
    Additional = 1,
    Main = 2,
    Heavy = 3,
    Universal = 4
};

// How the recorded attack request is carried out.
enum class AttackMethod { None = -1, Attack = 0, AttackByDirection = 1, AttackEntity = 2 };

// The recorded request: kept until the next Attack call, performed at every animation hook.
struct AttackTargetParameters {
    ::AttackMethod AttackMethod = ::AttackMethod::None;
    Game::Character::CharacterController::HitEntity* Victim = nullptr;
    engine::Vector3 Direction;
};

// The weapon holder of the player's body (and of the bodies built like it): typed slots filled
// from the saved loadout, the weapon in hand, attack requests that the animation carries out,
// each hit to the victim's OnHit, and the HUD's ammunition text and weapon icon.
class WeaponController : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    // One slot of the weapon set; the fists live in the first slot of type None.
    struct WeaponSlot {
        WeaponSlotTypes WeaponSlotType = WeaponSlotTypes::None;
        // The template assigned to the slot; none: empty.
        engine::Ptr<Weapon> WeaponPrefab;
        // The pooled copy under the placeholder, inactive unless in hand.
        engine::Ptr<Weapon> WeaponInstance;
        engine::Ptr<engine::GameObject> Placeholder;
        // A slot with an item stays locked until that item is bought.
        GameItem* BuyToUnlock = nullptr;
        // No unlock item, or it is bought.
        [[nodiscard]] bool Available() const;
    };
    struct Set {
        // The first slot of exactly that type; none when there is none.
        [[nodiscard]] WeaponSlot* GetFirstSlotOfType(WeaponSlotTypes type);
        // The index of the first slot of that type or Universal; -1 when none.
        [[nodiscard]] int FirstSlotOfType(WeaponSlotTypes type) const;
        // The first slot of exactly that type without a template; none when there is none.
        [[nodiscard]] WeaponSlot* GetEmptySlotOfType(WeaponSlotTypes type);
        // The index of the first available slot of that type or Universal without a
        // template; -1.
        [[nodiscard]] int GetEmptySlotOfTypeInt(WeaponSlotTypes type) const;
        // The slot's template; none outside the set.
        [[nodiscard]] Weapon* WeaponInSlot(int index) const;
        [[nodiscard]] bool SlotIsEmpty(int index) const { return WeaponInSlot(index) == nullptr; }

        std::vector<WeaponSlot> Slots;
        // No slot change, equip or fists switch while set.
        bool Locked = false;
    };

    // The slot type a weapon goes into, by its WeaponTypes; an unknown type: Universal.
    [[nodiscard]] static WeaponSlotTypes GetTargetSlot(const Weapon* weapon);
    [[nodiscard]] bool WeaponSlotIsEmpty(int index) const { return WeaponSet.SlotIsEmpty(index); }

    void OnDestroy() override;

    // Sets the holder up for its body: the profile, the owner, the fists in hand, no request
    // recorded, and the holder of the default body puts its weapon away when the game is
    // left for the menu.
    void Initialization();
    // Puts the weapon in hand away (a gun's cartridge goes back to its reserve).
    void Deinitialization();
    void OnExitToMenu();

    // Aiming is shown by the animation from the attack state; the holder does nothing.
    void Aim() {}
    void Hold() {}
    void LostCurrentWeapon() {}

    // Record an attack request when there is a current weapon; the animation carries it out.
    void Attack();
    void Attack(HitEntity* entity);
    void Attack(const engine::Vector3& direction);
    // Carries out the recorded request with the current weapon.
    void AttackWithWeapon();
    void InvokedAttack();
    // The melee animation's hook: the current melee weapon opens that attack's window.
    void MeleeWeaponAttack(int attackState);

    [[nodiscard]] Weapon* CurrentWeapon() const { return currentWeapon.get(); }
    [[nodiscard]] bool CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const {
        return weapon != nullptr && weapon == currentWeapon.get();
    }

    // Slots.
    // Back to the fists (the first slot of type None); with the set locked only the weapon in
    // hand is taken again, when the HUD shows another icon.
    void ActivateFists();
    // Puts the current weapon away and takes slot i's weapon; refused while the set is locked
    // or for a slot outside it.
    void ChooseSlot(int slotIndex);
    // Puts the item's weapon into the slot: -1 when the set is locked or the slot is outside
    // it, else the identifier of the item the slot held before (0 when none). A temporary
    // weapon is not saved and a gun of it never runs out.
    int EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool temporary);
    // Empties the slot; nothing when the set is locked or the slot is outside it.
    void UnEquipWeapon(int slotIndex);
    // A fresh pooled copy of the slot's template under its placeholder, inactive; the old copy
    // goes back to its pool.
    void UpdateWeaponSlotPlaceholder(int slotIndex);
    void LockWeponSet() { WeaponSet.Locked = true; }
    void UnlockWeponSet() { WeaponSet.Locked = false; }

    // Takes the current weapon in hand (its object on, Init, the holder's handlers set, the
    // HUD's icon and ammunition text), and puts it away again.
    void InitWeapon();
    void DeInitWeapon();

    // The handlers set on the weapon in hand.
    // The attack's sound, and for a gun the muzzle flash and the camera's kick.
    void PerformAttackEvent(Weapon* weapon);
    // Each hit to the victim's OnHit (the player's melee hits scaled by the melee damage stat).
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                            const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                            float defenceReduction);
    void AmmoChanged(Weapon* weapon);
    void RechargeStarted(Weapon* weapon);
    void MakeShotFlash(engine::Transform* muzzle, ShotSFXType type);
    void MakeShotFireKick(float kickPower);

    // A ranged weapon with an empty cartridge is reloaded at once.
    void CheckReloadOnWakeUp();
    // Shows or hides the current weapon's object.
    void ShowWeapon();
    void HideWeapon();
    // The player's HUD shows that weapon's (or the current gun's) ammunition.
    void UpdateAmmoText(RangedWeapon* rangedWeapon);
    void UpdateAmmoText();
    // The player's melee damage stat, and the attack speed of the melee weapon in slot 1.
    void UpdatePlayerStats();

    // The plain weapon list with its own index, for the humanoid's weapon-type switch.
    // Needs two weapons; right: the next, else the previous.
    void SwitchWeapon(bool right);
    // Puts the current weapon away and takes Weapons[index mod count].
    void InitWeapon(int index);
    [[nodiscard]] Weapon* GetWeapon(int index) const;
    // The first weapon whose object has that name; the first one when none has.
    [[nodiscard]] Weapon* GetWeapon(const std::string& name) const;
    // Takes the first listed weapon of the archetype (a gun only with ammunition); false with
    // fewer than two weapons or none that qualifies.
    bool ActivateWeaponByType(WeaponArchetype archetype);
    void AddWeaponInList(Weapon* weapon);
    // Switches to a melee weapon first.
    void RemoveWeaponFromList(Weapon* weapon);

    bool DebugLog = false;
    engine::Ptr<engine::AudioSource> AudioSource;
    // The entity on the holder's object, which the weapon attacks for.
    HitEntity* Owner = nullptr;
    // The HUD's ammunition text and weapon icon (the player's holder only), handed from model
    // to model.
    engine::Ptr<engine::ui::Text> AmmoText;
    engine::Ptr<engine::ui::Image> WeaponImage;
    std::vector<engine::Ptr<Weapon>> Weapons;
    // Set in templates; the set's fists slot is what the holder takes first.
    engine::Ptr<Weapon> StartWeapon;
    Set WeaponSet;
    engine::Ptr<Weapon> currentWeapon;
    int currentSlotIndex = 0;
    int currentWeaponIndex = 0;
    AttackTargetParameters attackTargetParameters;
    engine::Ptr<PlayerStoreProfile> playerProfile;
    // The owner when it is the player's body.
    HitEntity* player = nullptr;
    // 1 until the first stats update, so that a body whose stats never come still strikes.
    float meleeWeaponDamageMultipler = 1.0f;

    // Called with the slot and its new item (null when emptied).
    engine::Delegate<void(int slotIndex, GameItemWeapon* item)> SlotItemChanged;
};
