#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/Weapon.h"

#include <vector>

class GameItemWeapon;

namespace engine {
class AudioSource;
class GameObject;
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

// The weapon holder of a character. For now what the bodies and their animation hooks call:
// attack requests, carrying them out, switching weapons and the reload on waking up.
class WeaponController : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    enum class AttackMethod { None, Attack, AttackDirection, AttackEntity };

    // One slot of the weapon set; the fists live in the first slot of type None.
    struct WeaponSlot {
        WeaponSlotTypes WeaponSlotType = WeaponSlotTypes::None;
        engine::Ptr<Weapon> WeaponPrefab;
        engine::Ptr<Weapon> WeaponInstance;
    };
    struct Set {
        // The first slot of exactly that type; none when there is none.
        [[nodiscard]] WeaponSlot* GetFirstSlotOfType(WeaponSlotTypes type);
        // The index of the first slot of that type or Universal; -1 when none.
        [[nodiscard]] int FirstSlotOfType(WeaponSlotTypes type) const;
        // The first slot of exactly that type without a template; none when there is none.
        [[nodiscard]] WeaponSlot* GetEmptySlotOfType(WeaponSlotTypes type);
        // The index of the first slot of that type or Universal without a template; -1.
        [[nodiscard]] int GetEmptySlotOfTypeInt(WeaponSlotTypes type) const;
        // The slot's template; none outside the set.
        [[nodiscard]] Weapon* WeaponInSlot(int index) const;
        [[nodiscard]] bool SlotIsEmpty(int index) const { return WeaponInSlot(index) == nullptr; }

        std::vector<WeaponSlot> Slots;
        bool Locked = false;
    };

    // The slot type a weapon goes into, by its WeaponTypes; an unknown type: Universal.
    [[nodiscard]] static WeaponSlotTypes GetTargetSlot(const Weapon* weapon);
    [[nodiscard]] bool WeaponSlotIsEmpty(int index) const { return WeaponSet.SlotIsEmpty(index); }

    // Aiming is shown by the animation from the attack state; the holder does nothing.
    void Aim() {}
    void Hold() {}

    // Record an attack request when there is a current weapon; the animation carries it out.
    void Attack();
    void Attack(HitEntity* entity);
    void Attack(const engine::Vector3& direction);
    // Carries out the recorded request with the current weapon.
    void AttackWithWeapon();
    // The melee animation's hook: the current melee weapon opens that attack's window.
    void MeleeWeaponAttack(int attackState);

    // Makes the first weapon of the archetype current; false when there is none.
    bool ActivateWeaponByType(WeaponArchetype archetype);
    // Back to the fists (the first slot of type None), unless the set is locked.
    void ActivateFists();
    // Puts the current weapon away and takes slot i's weapon; refused while the set is locked
    // or for a slot outside it.
    void ChooseSlot(int slotIndex);
    // Takes the current weapon in hand (its object on, Init, the holder's handlers set), and
    // puts it away again.
    void InitWeapon();
    void DeInitWeapon();
    // The handlers set on the weapon in hand: its attack's sound, and each hit to the
    // victim's OnHit (the player's melee hits scaled by the melee damage stat).
    void PerformAttackEvent(Weapon* weapon);
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                            const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                            float defenceReduction);
    // A ranged weapon with an empty cartridge is reloaded at once.
    void CheckReloadOnWakeUp();
    // Shows or hides the current weapon's object.
    void ShowWeapon();
    void HideWeapon();
    // The HUD's ammunition text of that weapon; the text itself comes with the weapons.
    void UpdateAmmoText(RangedWeapon* rangedWeapon) { lastAmmoTextWeapon = rangedWeapon; }
    // The player's melee damage stat, and the attack speed of the melee weapon in slot 1.
    void UpdatePlayerStats();

    engine::Ptr<Weapon> currentWeapon;
    int currentSlotIndex = 0;
    Set WeaponSet;
    // The entity on the holder's object, which the weapon attacks for.
    HitEntity* Owner = nullptr;
    engine::Ptr<engine::AudioSource> AudioSource;
    // 1 until the first stats update, so that a body whose stats never come still strikes.
    float meleeWeaponDamageMultipler = 1.0f;

    AttackMethod attackMethod = AttackMethod::None;
    engine::Vector3 attackDirection;
    // Passed on to the weapon within the frame; never read here.
    HitEntity* attackVictim = nullptr;
    int attacksPerformed = 0;
    // The weapon whose ammunition text was last asked for, and how often the stats came.
    engine::Ptr<RangedWeapon> lastAmmoTextWeapon;
    int playerStatsUpdates = 0;

    // Sets the holder up for its body: the owner, the fists in hand, no request recorded.
    void Initialization();
    // Puts the weapon in hand away (a gun's cartridge goes back to its reserve).
    void Deinitialization();
    // Puts the item's weapon into the slot: -1 when the set is locked or the slot is outside
    // it, else the identifier of the item the slot held before (0 when none).
    int EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool temporary);
    // Empties the slot; nothing when the set is locked or the slot is outside it.
    void UnEquipWeapon(int slotIndex);

    // The HUD's ammunition text and weapon image, handed from model to model.
    engine::Ptr<engine::Component> AmmoText;
    engine::Ptr<engine::Component> WeaponImage;
    // The item of each slot as equipped; the player's manager mirrors it.
    std::vector<GameItemWeapon*> slotItems;
    // Called with the slot and its new item (null when emptied).
    engine::Delegate<void(int slotIndex, GameItemWeapon* item)> SlotItemChanged;
};
