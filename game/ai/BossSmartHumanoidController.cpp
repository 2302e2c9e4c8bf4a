/*
 * Steers a humanoid boss on top of the shared combat brain and keeps the HUD's boss bar in step
 * with it. Init and DeInit switch the bar on and off, while Init and OnEnable set its range from
 * the current status. SlowUpdate sorts the boss's health into three bands, and weapon choice goes
 * by range to the target. ProceedMove builds move, strafe and look in layers, where a later layer
 * overwrites an earlier one, and sends the result once at the end. The HUD, player and managers
 * are looked up on each use and may be null, in which case the step that needs them is skipped.
 */
#include "game/ai/BossSmartHumanoidController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/characters/BodyPartDamageReciever.h"
#include "game/characters/CharacterStatDisplay.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/TargetManager.h"
#include "game/characters/Transformer.h"
#include "game/ui/UIGame.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponNameList.h"

namespace {

using engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

// Null when there is no HUD or it has no bar assigned, so callers test the result each time.
engine::GameObject* BossBar() {
    const UIGame* ui = UIGame::Instance();
    return ui != nullptr ? ui->BossHpBar.get() : nullptr;
}

// Prefers the player manager's default player and falls back to the interactions manager. Null
// when neither has one.
Player* ThePlayer() {
    const PlayerManager* players = PlayerManager::Instance();
    if (players != nullptr && players->DefaulPlayer) {
        return players->DefaulPlayer.get();
    }
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions != nullptr ? interactions->Player() : nullptr;
}

} // namespace

void BossSmartHumanoidController::Start() {
    // The grudge outlives the pool: a reused brain still hunts the player.
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (Player* player = interactions != nullptr ? interactions->Player() : nullptr) {
        AddPersonalTarget(player);
    }
}

void BossSmartHumanoidController::OnEnable() {
    // Without a status there is no maximum to show yet; Init sets the bar in that case.
    if (currentStatus) {
        SetBarMaximum();
    }
}

void BossSmartHumanoidController::Init(BaseNPC* controlledNPC) {
    // The base goes first, because SetBarMaximum below reads currentStatus.
    SmartHumanoidController::Init(controlledNPC);
    if (engine::GameObject* bar = BossBar()) {
        bar->SetActive(true);
    }
    // The maximum is known now, also on the first start.
    SetBarMaximum();
}

void BossSmartHumanoidController::DeInit() {
    SmartHumanoidController::DeInit();
    if (engine::GameObject* bar = BossBar()) {
        bar->SetActive(false);
    }
}

// Passes the current health along with the maximum, so a bar set up in the middle of a fight does
// not start out full. Does nothing when the status, the bar or its display component is absent.
void BossSmartHumanoidController::SetBarMaximum() const {
    const HitEntity* status = currentStatus.get();
    engine::GameObject* bar = BossBar();
    auto* display = bar != nullptr
                        ? bar->GetComponent<Game::Character::Stats::CharacterStatDisplay>()
                        : nullptr;
    if (status != nullptr && display != nullptr) {
        display->Setup(status->Health->Max, status->Health->Current);
    }
}

void BossSmartHumanoidController::SlowUpdate() {
    SmartHumanoidController::SlowUpdate();
    const HitEntity* status = currentStatus.get();
    if (!inited || status == nullptr) {
        return;
    }
    const float health = status->Health->Current;
    const float maximum = status->Health->Max;
    // With a maximum of 300 a third is 100: health 250 is Easy, 200 is already Normal because the
    // lower bound is exclusive, and 100 or less is Hard.
    const float third = maximum / 3.0f;
    if (health > maximum - third && health <= maximum) {
        bossStatus = BossStatus::Easy;
    } else if (health > maximum - 2.0f * third && health <= maximum - third) {
        bossStatus = BossStatus::Normal;
    } else {
        bossStatus = BossStatus::Hard;
    }
}

void BossSmartHumanoidController::UpdateOnStatusWeapon(BossStatus status) {
    SmartHumanoidWeaponController* holder = WeaponController.get();
    // The offset skips weapon 0: Easy (0) takes weapon 1 and Hard (2) takes weapon 3. With only
    // three weapons, index 3 fails the size check and the boss keeps what it holds.
    const std::size_t index = static_cast<std::size_t>(status) + 1;
    if (holder != nullptr && index < holder->Weapons.size()) {
        holder->ChangeWeapon(holder->Weapons[index].get());
    }
}

void BossSmartHumanoidController::RandomRangedWeapon() {
    SmartHumanoidWeaponController* holder = WeaponController.get();
    if (holder == nullptr || holder->Weapons.empty()) {
        return;
    }
    // The emptiness check above guarantees at least one index to draw from.
    const int count = static_cast<int>(holder->Weapons.size());
    holder->ChangeWeapon(
        holder->Weapons[static_cast<std::size_t>(engine::Random::Range(0, count))].get());
    // The kit's own gun: its next users shoot without spread too.
    if (auto* gun = dynamic_cast<RangedWeapon*>(holder->CurrentWeapon())) {
        gun->ScatterAngle = 0.0f;
    }
}

void BossSmartHumanoidController::SwitchOnComfortWeapon(float range) {
    SmartHumanoidWeaponController* holder = WeaponController.get();
    if (holder == nullptr) {
        return;
    }
    // Acts only when the weapon in hand does not suit the range, so a fitting one is not swapped
    // on every call. The random draw covers the whole kit, so it may bring up a melee weapon; the
    // archetype is then still not Ranged and the next call draws again.
    if (MeleeWeaponDistance < range && range < RangeAttackDistance &&
        holder->CurrentArchetype() != WeaponArchetype::Ranged) {
        RandomRangedWeapon();
    } else if (range < MeleeWeaponDistance &&
               holder->CurrentArchetype() != WeaponArchetype::Melee) {
        // Aim and attack distance are set in the callback and not here, so they change when
        // ChangeWeaponType runs it.
        ChangeWeaponType(WeaponArchetype::Melee, [this] {
            previousAim = false;
            attackDistance = MeleeAttackDistance;
        });
    }
}

// Gives three answers: true when the aim is on a part of the Boss faction, false with atOtherPart
// set when it is on another body part, and false with it clear when there is no aim or no part is
// hit. ProceedMove treats the last two differently.
bool BossSmartHumanoidController::PlayerAimsAtBoss(bool& atOtherPart) const {
    atOtherPart = false;
    Player* player = ThePlayer();
    if (player == nullptr) {
        return false;
    }
    const Transformer* transformer = player->Transformer.get();
    const bool inCar = transformer != nullptr && transformer->currentForm == TransformerForm::Car;
    const ::WeaponController* weapons = player->WeaponController();
    const Weapon* weapon = weapons != nullptr ? weapons->CurrentWeapon() : nullptr;
    // Bare fists do not count as aiming, but the car form does, whatever weapon is held.
    const bool armed = weapon != nullptr && weapon->WeaponNameInList != WeaponNameList::Fists;
    TargetManager* targets = TargetManager::Instance();
    const engine::Camera* camera = engine::Camera::main();
    if (!(inCar || armed) || targets == nullptr || camera == nullptr) {
        return false;
    }
    // The aim is taken from the main camera, from its position along its forward axis, and not
    // from the player's body.
    const engine::Transform* view = camera->transform();
    const CastResult cast = targets->ShootFromAt(player, view->position(), view->forward(), 0.0f);
    const engine::GameObject* hit = cast.TargetObject.get();
    const auto* part = hit != nullptr ? hit->GetComponent<BodyPartDamageReciever>() : nullptr;
    if (part == nullptr) {
        return false;
    }
    if (part->Faction == Faction::Boss) {
        return true;
    }
    atOtherPart = true;
    return false;
}

void BossSmartHumanoidController::ProceedMove() {
    if (!inited || !rootTransform) {
        return;
    }
    const Vector3 root = rootTransform->position();
    Vector3 move = Vector3::zero;
    Vector3 strafe = Vector3::zero;
    // The default is a point one unit ahead of the root, raised by the target height. It stands
    // when the player aims at someone else's body part.
    Vector3 look = root + rootTransform->forward() + Vector3::up * TargetHeightOffset;
    const Player* player = ThePlayer();
    // Without a player this is the root itself, so the direction to the player below comes from a
    // zero vector and not from a null pointer.
    const Vector3 playerPosition = player != nullptr ? player->transform()->position() : root;
    // Both sides are squared, which spares a square root: a target 12 m away gives 144 > 100 and
    // is pursued, one at 9 m gives 81 and is not. With no pursuit, move stays zero unless a later
    // step sets it.
    if (HitEntity* target = enemyTarget.get();
        target != nullptr &&
        (target->transform()->position() - root).sqrMagnitude() > DistancePursuit) {
        // Straight at the player, whoever the target is.
        move = (playerPosition - root).normalized();
    }
    bool atOtherPart = false;
    if (PlayerAimsAtBoss(atOtherPart)) {
        moveSpeed = 0.5f;
        move = (enemyTargetPosition - root).normalized();
        // A step along the root's own forward axis.
        strafe = rootTransform->forward() * 1.5f;
        // Built from the new move, so it must follow that assignment: the boss faces the way it is
        // heading.
        look = root + move + Vector3::up * TargetHeightOffset;
    } else if (!atOtherPart) {
        look = enemyTargetPosition + Vector3::up * TargetHeightOffset;
    }
    // A running strafe timer replaces move and strafe but leaves look as chosen above. The timer
    // loses the frame's time on each call until it is no longer positive.
    if (strafeTimer > 0.0f) {
        strafe = rootTransform->right();
        move = (enemyTargetPosition - root).normalized();
        strafeTimer -= engine::Time::deltaTime();
    }
    // Comes last so that water wins over the move chosen above: full speed, straight to the
    // player. Strafe and look are kept.
    if (const HitEntity* status = currentStatus.get(); status != nullptr && status->IsInWater) {
        moveSpeed = 1.0f;
        move = (playerPosition - root).normalized();
    }
    SendInput(move, strafe, look);
}
