/*
 * Keeps one scene-wide record of which player model is in use and swaps that model for another and
 * back. SetDefualtPlayer binds the body found in the scene as the default; SwitchPlayer hides or
 * destroys the outgoing model, builds the new one and repoints the shared Player, WeaponController
 * and AnimationController pointers, and ResetPlayer brings the hidden default back. Health ratio
 * and stamina cross the swap in a BodyState, weapons through ActualWeaponSlots, which slot-change
 * events fill. The default must be bound before a switch, since a reset does nothing without it.
 */
#include "game/characters/PlayerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/characters/AnimationController.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/PlayerInitializer.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerSetuper.h"
#include "game/characters/PlayerSetuperHelper.h"
#include "game/characters/PowerShield.h"
#include "game/characters/RagdollStatus.h"
#include "game/characters/SuperKick.h"
#include "game/characters/Transformer.h"
#include "game/quests/GameEventManager.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/StuffHelper.h"
#include "game/ui/UniversalYesNoPanel.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponManager.h"

#include <algorithm>

// Filled by Awake or by the first search in Instance(), and emptied by OnDestroy.
engine::Ptr<PlayerManager> PlayerManager::instance;

namespace {

using Game::Character::CharacterController::HitEntity;

// The entity's aim point: its position moved by its shoot offset along its own axes.
engine::Vector3 EyePoint(const HitEntity& entity) {
    const engine::Transform* frame = entity.transform();
    const engine::Vector3& offset = entity.NpcShootVectorOffset;
    // The offset turns with the entity: (0, 1.5, 0.2) means 1.5 up and 0.2 ahead whichever way it
    // faces.
    return frame->position() + frame->right() * offset.x + frame->up() * offset.y +
           frame->forward() * offset.z;
}

} // namespace

PlayerManager* PlayerManager::Instance() {
    // The search runs only while nothing is stored. Its result can still be null in a scene
    // without a manager, so callers have to check.
    if (!instance) {
        instance = engine::FindObjectOfType<PlayerManager>();
    }
    return instance.get();
}

void PlayerManager::Awake() {
    instance = this;
    SetDefualtPlayer();
    // The dialog sits below the bodies: it learns of a dead player from here.
    UniversalYesNoPanel::PlayerIsDead = [] {
        const PlayerManager* manager = Instance();
        const auto* body = manager != nullptr ? manager->Player.get() : nullptr;
        return body != nullptr && body->IsDead();
    };
}

void PlayerManager::OnDestroy() {
    // A later manager may already have stored itself in Awake; the comparison keeps an older one's
    // destruction from wiping that entry.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

// Fills the current and the default pointers from the same body, so PlayerIsDefault() and
// IsOriginalPlayer() hold right afterwards. It runs from Awake and again from GetDefaultHelper
// while no helper is bound, so its steps have to tolerate repetition.
void PlayerManager::SetDefualtPlayer() {
    namespace Controller = Game::Character::CharacterController;
    auto* body = engine::FindObjectOfType<Game::Character::CharacterController::Player>();
    if (body == nullptr) {
        // A scene without the player (the menu's tests, the camera scene) binds nothing.
        return;
    }
    Player = body;
    DefaulPlayer = body;
    AnimationController = body->GetComponent<Controller::AnimationController>();
    DefaulAnimationController = AnimationController;
    WeaponController = body->GetComponent<::WeaponController>();
    DefaultWeaponController = WeaponController;
    CurrentStuffHelper = body->GetComponent<StuffHelper>();
    DefaultStuffHelper = CurrentStuffHelper;
    defaultPlayerInstance = body->gameObject();
    currPlayerInstance = defaultPlayerInstance;
    // From here on, what this holder equips lands in ActualWeaponSlots, the table a later switch
    // equips from.
    WatchSlots(WeaponController.get());
    // The check on the existing instance prevents a second ragdoll when this method runs again.
    if (!playerRagdollInstance && body->Ragdoll) {
        playerRagdollInstance = engine::Instantiate(body->Ragdoll.get());
        defaultRagdollInstance = playerRagdollInstance;
        DefaultRagdollStuffHelper = playerRagdollInstance->GetComponent<StuffHelper>();
        if (DefaultStuffHelper && DefaultRagdollStuffHelper) {
            DefaultRagdollStuffHelper->DefaultClotheses = DefaultStuffHelper->DefaultClotheses;
        }
    }
    // Outside the creation block on purpose: a ragdoll that already existed is hidden as well.
    if (engine::GameObject* ragdoll = playerRagdollInstance.get()) {
        ragdoll->SetActive(false);
    }
    defaultHelper = body->GetComponent<PlayerSetuperHelper>();
    if (PlayerSetuperHelper* helper = defaultHelper.get()) {
        if (PlayerInitializer* initializer = helper->Initializer.get()) {
            initializer->Initialaize();
        }
    }
    if (auto* cameras = Game::Character::CameraManager::Instance()) {
        // Remembered because SetUpCamera overwrites ActivateModeOnStart for a switched-in model;
        // ResetPlayer puts this one back.
        defaulCameraMode = cameras->ActivateModeOnStart;
    }
}

// More than a getter: while no helper is bound it rebinds the whole default state. The result
// stays null if the scene has no body or the body has no helper.
PlayerSetuperHelper* PlayerManager::GetDefaultHelper() {
    if (!defaultHelper) {
        SetDefualtPlayer();
    }
    return defaultHelper.get();
}

HitEntity* PlayerManager::PlayerAsTarget() const {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // While driving, the answer is the vehicle's CurrentDriver or null. It does not fall back to
    // the body, so callers must handle null even when a player exists.
    if (interactions != nullptr && interactions->inVehicle) {
        const DrivableVehicle* vehicle = interactions->LastDrivableVehicle.get();
        return vehicle != nullptr ? vehicle->CurrentDriver.get() : nullptr;
    }
    Game::Character::CharacterController::Player* body = Player.get();
    if (body == nullptr) {
        return nullptr;
    }
    // An inactive ragdoll is passed over, and so is an active one without a RagdollStatus below
    // it; both cases end with the body itself.
    if (const engine::GameObject* ragdoll = body->CurrentRagdoll();
        ragdoll != nullptr && ragdoll->activeInHierarchy()) {
        if (auto* status = ragdoll->GetComponentInChildren<RagdollStatus>()) {
            return status;
        }
    }
    return body;
}

// Returns null only when there is neither an instance nor a template on the current body. An
// instance made here is not stored as defaultRagdollInstance, so a later switch destroys it unlike
// the default ragdoll, which is merely hidden.
engine::GameObject* PlayerManager::PlayerRagdoll() {
    if (!playerRagdollInstance) {
        Game::Character::CharacterController::Player* body = Player.get();
        engine::GameObject* prefab = body != nullptr ? body->Ragdoll.get() : nullptr;
        if (prefab == nullptr) {
            return nullptr;
        }
        playerRagdollInstance = engine::Instantiate(prefab);
        playerRagdollInstance->SetActive(false);
    }
    return playerRagdollInstance.get();
}

bool PlayerManager::WeaponIsRecharging() const {
    const ::WeaponController* holder = WeaponController.get();
    // The cast gives null for an empty hand and for a weapon that is not a RangedWeapon, so both
    // report false.
    const auto* ranged = holder != nullptr
                             ? dynamic_cast<const RangedWeapon*>(holder->currentWeapon.get())
                             : nullptr;
    return ranged != nullptr && ranged->IsRecharging;
}

bool PlayerManager::OnPlayerSignline(const engine::Transform* target) const {
    const auto* body = Player.get();
    if (body == nullptr || target == nullptr) {
        return false;
    }
    // Runs between the two transform positions without the shoot offsets, unlike the overload for
    // a HitEntity.
    return !engine::Physics::Linecast(body->transform()->position(), target->position(),
                                      PlayerSignlineMask);
}

bool PlayerManager::OnPlayerSignline(const HitEntity* target, float maxDistance) const {
    const auto* body = Player.get();
    if (body == nullptr || target == nullptr) {
        return false;
    }
    const engine::Vector3 from = EyePoint(*body);
    const engine::Vector3 to = EyePoint(*target);
    // Only the first maxDistance metres are looked at: a farther target behind a clear
    // stretch counts as seen.
    const float distance = std::min(engine::Vector3::Distance(from, to), maxDistance);
    return !engine::Physics::Raycast(from, (to - from).normalized(), distance, PlayerSignlineMask);
}

void PlayerManager::WatchSlots(::WeaponController* holder) {
    if (holder != nullptr &&
        !holder->SlotItemChanged.Contains(this, &PlayerManager::OnSlotItemChanged)) {
        holder->SlotItemChanged.Add(this, &PlayerManager::OnSlotItemChanged);
    }
}

void PlayerManager::OnSlotItemChanged(int slotIndex, GameItemWeapon* item) {
    // The table has indices 0 to 6; a change reported for slot 7 or for -1 is dropped instead of
    // writing outside the array. A null item is stored and read by ReEquip as nothing to equip.
    if (slotIndex >= 0 && slotIndex < WeaponSlotsCount) {
        ActualWeaponSlots[static_cast<std::size_t>(slotIndex)] = item;
    }
}

// Has to run while Player still refers to the outgoing body, because the transformer and the
// ragdoll are reached through it. Without a body it returns early and leaves the vehicle state
// alone.
void PlayerManager::LeaveSpecialStates() {
    auto* body = Player.get();
    if (body == nullptr) {
        return;
    }
    if (auto* transformer = body->GetComponent<Transformer>();
        transformer != nullptr && transformer->currentForm == TransformerForm::Car) {
        transformer->ResetToRobotForm();
    }
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        interactions != nullptr && interactions->inVehicle) {
        interactions->InstantExitVehicle();
    }
    body->ClearCurrentRagdoll();
}

PlayerManager::BodyState PlayerManager::RememberBody() const {
    BodyState state;
    // With no body the BodyState defaults are returned: ratio 1 and stamina 0.
    if (const auto* body = Player.get()) {
        const auto& health = *body->Health;
        // A body without a maximum passes on full health rather than a division by zero.
        state.healthRatio =
            health.Max > 0.0f ? std::clamp(health.Current / health.Max, 0.0f, 1.0f) : 1.0f;
        state.stamina = body->stats.stamina.Current;
    }
    return state;
}

// Health travels as a share and stamina as an absolute value. A body at 50 of 200 gives the ratio
// 0.25, so a new body with a maximum of 400 is set to 100, while a stamina of 30 is passed on as
// 30 beside the new body's own maximum.
void PlayerManager::RestoreBody(const BodyState& state) {
    if (auto* body = Player.get()) {
        body->Health->Setup(state.healthRatio * body->Health->Max, body->Health->Max);
        body->stats.stamina.Setup(state.stamina, body->stats.stamina.Max);
    }
}

// SwitchPlayer passes the new holder as both target and countOf, with the outgoing one as
// previous. ResetPlayer targets the default holder and passes the switched-in one for the other
// two.
void PlayerManager::ReEquip(::WeaponController* target, const ::WeaponController* countOf,
                            const ::WeaponController* previous) {
    if (target == nullptr || countOf == nullptr) {
        return;
    }
    // Slots past the manager's table of 7 are not re-equipped.
    const int count = std::min(static_cast<int>(countOf->WeaponSet.Slots.size()), WeaponSlotsCount);
    // Slot 0 is left untouched. With 10 slots on countOf the count is 7 and slots 1 to 6 are
    // handled; with 4 slots, 1 to 3.
    for (int i = 1; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (GameItemWeapon* item = ActualWeaponSlots[index]) {
            target->EquipWeapon(item, i, false);
        }
        // A missing holder, a slot beyond its list and a slot without a WeaponPrefab all count as
        // empty. The unequip comes after the equip, so an empty slot on previous wins over an item
        // still in the table.
        const bool emptyBefore = previous == nullptr || index >= previous->WeaponSet.Slots.size() ||
                                 !previous->WeaponSet.Slots[index].WeaponPrefab;
        if (emptyBefore) {
            target->UnEquipWeapon(i);
        }
    }
}

// With fromRecord the mode comes from the helper on the current Player, so Player must already
// point to the new body. Otherwise the remembered default mode is put back as the start mode.
void PlayerManager::SetUpCamera(const std::string& collisionConfig, bool fromRecord) {
    auto* cameras = Game::Character::CameraManager::Instance();
    if (cameras != nullptr) {
        if (fromRecord) {
            const PlayerSetuperHelper* record =
                Player ? Player->GetComponent<PlayerSetuperHelper>() : nullptr;
            if (record != nullptr) {
                auto* start = cameras->ActivateModeOnStart.get();
                // The lookup, which may throw, is skipped when the start mode already has the
                // wanted type.
                if (start == nullptr || start->Type() != record->CameraModeType) {
                    try {
                        cameras->ActivateModeOnStart =
                            cameras->GetCameraModeByType(record->CameraModeType);
                    } catch (const std::exception&) {
                        // No mode of that kind in the rig: the start mode stays.
                    }
                }
                cameras->SetMode(cameras->ActivateModeOnStart.get(), false);
                if (auto* mode = cameras->GetCurrentCameraMode()) {
                    mode->SetCameraConfigMode(record->CameraConfig);
                }
            }
        } else {
            cameras->ActivateModeOnStart = defaulCameraMode;
        }
    }
    // Independent of the camera manager: the collision settings are applied even when there is
    // none.
    if (auto* collision = Game::Character::Collision::CameraCollision::Instance()) {
        collision->SetCollisionConfig(collisionConfig);
    }
    if (cameras != nullptr) {
        cameras->ResetCameraMode();
    }
}

// Does nothing without a template or a bound body. The order matters: state is read from the old
// body, then the pointers move, then the managers, interface and camera are set up from the new
// one.
void PlayerManager::SwitchPlayer(engine::GameObject* newPlayerPrefab,
                                 const engine::Vector3& OldPlayerPosition) {
    namespace Controller = Game::Character::CharacterController;
    if (newPlayerPrefab == nullptr || !Player) {
        return;
    }
    LeaveSpecialStates();
    // Rotation and body state are read before the outgoing model is destroyed or hidden.
    const engine::Quaternion rotation = Player->transform()->rotation();
    const BodyState state = RememberBody();
    // A model made by an earlier switch is destroyed, but the default one is only deactivated,
    // since ResetPlayer has to reactivate that same object.
    if (currPlayerInstance != defaultPlayerInstance) {
        if (WeaponManager* weapons = WeaponManager::Instance()) {
            weapons->ResetShootSFX();
        }
        Destroy(currPlayerInstance.get());
    } else if (engine::GameObject* original = defaultPlayerInstance.get()) {
        original->SetActive(false);
    }
    engine::GameObject* model = engine::Instantiate(newPlayerPrefab, OldPlayerPosition, rotation);
    currPlayerInstance = model;
    CurrentStuffHelper = model->GetComponent<StuffHelper>();
    PlayerSetuperHelper* record = model->GetComponent<PlayerSetuperHelper>();
    // The helper names the body explicitly; without a helper the body is looked up on the new
    // model itself and may be null, hence the checks on Player below.
    Player =
        record != nullptr ? record->PlayerScript.get() : model->GetComponent<Controller::Player>();
    currPlayerWController = Player ? Player->GetComponent<::WeaponController>() : nullptr;
    // Subscribed before ReEquip so that the changes it causes on the new holder reach the table
    // too.
    WatchSlots(currPlayerWController.get());
    ReEquip(currPlayerWController.get(), currPlayerWController.get(), WeaponController.get());
    // Moved only after ReEquip, which needed the outgoing holder here as previous.
    WeaponController = currPlayerWController;
    AnimationController = record != nullptr ? record->AnimationController : nullptr;

    if (engine::GameObject* ragdoll = playerRagdollInstance.get()) {
        // The default ragdoll is kept for the reset; one belonging to a switched-in model goes
        // with that model.
        if (playerRagdollInstance != defaultRagdollInstance) {
            Destroy(ragdoll);
        } else {
            ragdoll->SetActive(false);
        }
    }
    playerRagdollInstance = nullptr;
    if (Player && Player->Ragdoll) {
        playerRagdollInstance = engine::Instantiate(Player->Ragdoll.get());
        playerRagdollInstance->SetActive(false);
    }
    Game::Tools::PlayerSetuper::SetUpManagers(record, nullptr);
    Game::Tools::PlayerSetuper::SetUpUI(record, defaultHelper.get(), nullptr);
    if (record != nullptr) {
        if (PlayerInitializer* initializer = record->Initializer.get()) {
            initializer->Initialaize();
        }
    }
    // Placed after the initializer, so the carried health and stamina overwrite whatever it put
    // there.
    RestoreBody(state);
    SetUpCamera(record != nullptr ? record->CollisionConfigName : std::string("Default"), true);
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        hub->RefreshQwestArrow();
    }
    ResetDefaultKick();
}

void PlayerManager::ResetDefaultKick() {
    if (engine::GameObject* model = defaultPlayerInstance.get()) {
        if (auto* kick = model->GetComponentInChildren<Game::Character::SuperKick>(true)) {
            kick->Reset();
        }
    }
}

void PlayerManager::ResetPlayer() {
    // Only a switched-in model has anything to return from: in the default state the default
    // model would be destroyed.
    if (currPlayerInstance == defaultPlayerInstance || !defaultPlayerInstance || !defaultHelper) {
        return;
    }
    LeaveSpecialStates();
    engine::GameObject* original = defaultPlayerInstance.get();
    // Taken after LeaveSpecialStates, so the default model appears where the player stands once
    // out of the vehicle.
    if (const engine::GameObject* current = currPlayerInstance.get()) {
        original->transform()->SetPositionAndRotation(current->transform()->position(),
                                                      current->transform()->rotation());
    }
    const BodyState state = RememberBody();
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        weapons->ResetShootSFX();
    }
    if (engine::GameObject* current = currPlayerInstance.get()) {
        Destroy(current);
    }
    currPlayerInstance = defaultPlayerInstance;
    original->SetActive(true);
    PlayerSetuperHelper* record = defaultHelper.get();
    ReEquip(record->WeaponController.get(), currPlayerWController.get(),
            currPlayerWController.get());
    // RememberBody had to come before this line, and RestoreBody after it, because both work on
    // whatever Player points to.
    Player = record->PlayerScript;
    WeaponController = record->WeaponController;
    AnimationController = record->AnimationController;
    if (engine::GameObject* ragdoll = playerRagdollInstance.get();
        ragdoll != nullptr && playerRagdollInstance != defaultRagdollInstance) {
        Destroy(ragdoll);
    }
    playerRagdollInstance = defaultRagdollInstance;
    if (engine::GameObject* ragdoll = playerRagdollInstance.get()) {
        ragdoll->SetActive(false);
    }
    Game::Tools::PlayerSetuper::SetUpManagers(record, nullptr);
    Game::Tools::PlayerSetuper::SetUpUI(record, record, nullptr);
    if (PlayerInitializer* initializer = record->Initializer.get()) {
        initializer->Initialaize();
    }
    RestoreBody(state);
    SetUpCamera("Default", false);
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        hub->RefreshQwestArrow();
    }
    ResetDefaultKick();
    // SwitchPlayer stores no id of its own; this method writes 0 once the default model is back.
    PlayerStoreProfile::SavePlayerChangerID(0);
    if (Player) {
        if (PowerShield* shield = Player->powerShield.get()) {
            shield->RestToRobotForm();
        }
    }
}
