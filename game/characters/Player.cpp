/*
 * Drives the player's body from input. Each physics step samples the input slots, settles stamina,
 * builds the move vector, updates the attack and move states and hands the result to
 * AnimationController::Move as one record. Two fields carry the movement mode: defMoveState is the
 * resting mode, Default or Fly, and state is what the body does in this step. Initialization has
 * to run first, since it sets up the stats, the camera transform and the input source that the
 * step reads.
 */
#include "game/characters/Player.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/EffectManager.h"
#include "game/camera/SprintShake.h"
#include "game/characters/AnimationController.h"
#include "game/characters/CharacterSensor.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerSetuperHelper.h"
#include "game/characters/PowerShield.h"
#include "game/characters/StatBar.h"
#include "game/characters/TargetManager.h"
#include "game/characters/TransformationButtonManager.h"
#include "game/characters/Transformer.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/GameManager.h"
#include "game/input/Controls.h"
#include "game/input/InputManager.h"
#include "game/npc/EntityManager.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/ui/DangerIndicator.h"
#include "game/ui/HelpfullAdsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/EnergyAmmoRangedWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <exception>

namespace Game::Character::CharacterController {

namespace {

using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;

// The Cyrillic С (U+0421) begins "Сome": the warning's text is kept as it is shown.
constexpr const char* TooHighMessage = "You are too hight. \u0421ome down!";
// The fly slot is tested on each step, so without this pause in seconds one press could flip
// flight on and off in consecutive steps.
constexpr float FlyToggleCooldown = 0.3f;
// A share of the maximum: with 100 stamina the warning starts below 15.
constexpr float LowStaminaShare = 0.15f;

// A slot that holds no bool this frame reads as released.
bool SlotHeld(const InputManager* inputs, InputType type) {
    if (inputs == nullptr) {
        return false;
    }
    const Input::Input& slot = inputs->GetInput(type);
    return slot.Valid && slot.Is<bool>() && slot.As<bool>();
}

// A missing, invalid or differently typed slot reads as no movement.
engine::Vector2 SlotVector2(const InputManager* inputs, InputType type) {
    if (inputs == nullptr) {
        return engine::Vector2::zero;
    }
    const Input::Input& slot = inputs->GetInput(type);
    return slot.Valid && slot.Is<engine::Vector2>() ? slot.As<engine::Vector2>()
                                                    : engine::Vector2::zero;
}

Effects::SprintShake* SprintShakeEffect() {
    Effects::EffectManager* effects = Effects::EffectManager::Instance();
    return effects != nullptr ? effects->Create<Effects::SprintShake>() : nullptr;
}

// Copies the pose of `source` onto `part` and, by name, onto its children.
void PoseModelPart(engine::Transform* part, const engine::Transform* source) {
    // World position and rotation go parent first: moving a parent afterwards would carry along
    // children that were already placed.
    part->SetPositionAndRotation(source->position(), source->rotation());
    part->SetLocalScale(source->localScale());
    for (int i = 0; i < part->childCount(); ++i) {
        engine::Transform* child = part->GetChild(i);
        for (int j = 0; j < source->childCount(); ++j) {
            const engine::Transform* candidate = source->GetChild(j);
            // The first child of that name wins. A part without a namesake keeps its local pose,
            // and its own children are not visited.
            if (candidate->name() == child->name()) {
                PoseModelPart(child, candidate);
                break;
            }
        }
    }
}

} // namespace

// Life cycle.

void Player::Start() {
    playerInteractionsManager = PlayerInteractionsManager::Instance();
}

void Player::Update() {}

void Player::OnEnable() {
    if (!powerShield) {
        powerShield = GetComponentInChildren<::PowerShield>(true);
    }
    if (TransformationButtonManager* button = TransformationButtonManager::Instance()) {
        button->ChangeSprite(transformerSprite);
    }
    Human::OnEnable();
    PlayerEnableEvent.Invoke();
    if (AnimationController* controller = animController.get()) {
        const engine::CapsuleCollider* capsule = controller->capsule.get();
        // Direction 1 is the vertical axis, so a capsule left lying is stood up again when the
        // player is enabled.
        if (capsule != nullptr && capsule->direction() != 1) {
            controller->SetCapsuleToVertical();
        }
    }
}

void Player::OnDisable() {
    PlayerDisableEvent.Invoke();
}

// The second argument has no effect: the base class is passed false, and the player registers
// itself through RegisterPlayer instead.
void Player::Initialization(bool setUpHealth, bool /*registerIManager*/) {
    Human::Initialization(setUpHealth, false);
    stats.Init();
    // Passing true starts health at its full upgraded value when there is an upgrade table.
    UpdateStats(true);
    EntityManager::Instance().RegisterPlayer(this);
    velocityFilter.emplace(10, 1.0f);

    playerProfile = GetComponent<PlayerStoreProfile>();
    if (!rigidbody) {
        rigidbody = GetComponent<engine::Rigidbody>();
    }
    if (!collider) {
        collider = GetComponent<engine::Collider>();
    }
    if (!CharacterSensor) {
        CharacterSensor = GetComponentInChildren<Game::Character::CharacterSensor>(true);
    }
    if (!agent) {
        agent = GetComponent<engine::NavMeshAgent>();
    }
    if (!agent) {
        engine::Log::Error("Can't find agent");
    } else {
        // Input moves the body in normal play, so the agent starts switched off. FixedUpdate
        // switches it off again on steps outside the walk to a car.
        agent->SetEnabled(false);
    }

    // Without a game camera cam stays as it was; while it is null, movement and look direction use
    // the body's own axes.
    if (CameraManager* camera = CameraManager::Instance()) {
        if (engine::Camera* gameCamera = camera->VelixCamera.get()) {
            cam = gameCamera->transform();
        }
    }
    inputManager = InputManager::Instance();

    if (::WeaponController* holder = weaponController.get()) {
        holder->Hold();
    }
    UpdateOnFallImpact();
    state = MoveState::Default;
    if (AnimationController* controller = animController.get()) {
        // This subscription is what makes a jump cost stamina.
        controller->JumpEvent.Add(this, &Player::ChangeStaminaForJump);
    }
}

// The physics step.

void Player::FixedUpdate() {
    Human::FixedUpdate();
    // During a transformation only the base class step runs: no input is read and no stamina is
    // spent.
    if (const ::Transformer* transformer = Transformer.get();
        transformer != nullptr && transformer->transformating) {
        return;
    }
    AnimationController* controller = animController.get();
    const float step = engine::Time::deltaTime();

    DangerIndicator* danger = DangerIndicator::Instance();
    // A true result also guarantees that controller is not null, which the damage line relies on.
    // The damage is scaled by the step: a value of 10 with a step of 0.02 takes 0.2.
    if (ToHighToFly()) {
        OnHit(DamageType::Instant, nullptr, controller->OverHighDamagePerTic * step,
              engine::Vector3::zero, engine::Vector3::zero, 0.0f);
        if (danger != nullptr) {
            danger->Activate(TooHighMessage);
        }
    } else if (danger != nullptr) {
        danger->Deactivate();
    }

    // Both flags are refreshed before the Remote check, so a remote body has them too, although it
    // skips the input handling below.
    IsSwiming = CheckSwiming();
    IsDrowning = CheckDrowning();
    if (Remote()) {
        return;
    }

    CameraManager* camera = CameraManager::Instance();
    mode = camera != nullptr ? camera->GetCurrentCameraMode() : nullptr;

    const InputManager* slots = inputManager.get();
    inputs.crouch = SlotHeld(slots, InputType::Crouch);
    inputs.moveInput = SlotVector2(slots, InputType::Move);
    inputs.sprint = SlotHeld(slots, InputType::Sprint);
    inputs.reset = SlotHeld(slots, InputType::Reset);
    inputs.jump = SlotHeld(slots, InputType::Jump);
    inputs.shootRope = SlotHeld(slots, InputType::ShootRope);
    inputs.fly = SlotHeld(slots, InputType::Fly);

    // Must come after the slots are read and before they are used: it can cancel the sprint and
    // overwrite the forward input, and the move vector and move state have to see the result.
    ProceedStamina();
    Health->DoFixedUpdate();

    if (MoveToCar) {
        MoveToCarStep(inputs.moveInput);
    } else {
        const engine::Transform* view = cam.get();
        const engine::Vector3 forward = view != nullptr ? view->forward() : transform()->forward();
        const engine::Vector3 right = view != nullptr ? view->right() : transform()->right();
        // In flight the body follows the camera's pitch. Otherwise the direction is flattened and
        // brought back to length 1, so looking down doesn't slow the walk: (0, -0.8, 0.6) becomes
        // (0, 0, 1).
        camForward = defMoveState == MoveState::Fly
                         ? forward
                         : engine::Vector3(forward.x, 0.0f, forward.z).normalized();
        move = camForward * inputs.moveInput.y + right * inputs.moveInput.x;
        // Leaving the walk to a car clears its timer and agent, so the next walk starts fresh.
        MoveToCarTimer = 0.0f;
        if (engine::NavMeshAgent* walker = agent.get()) {
            walker->SetEnabled(false);
        }
    }

    Footsteps();

    // Caps diagonals, where an input of (1, 1) would give a length of about 1.41. Shorter vectors
    // keep their length, so a half-pushed stick still moves slowly.
    if (move.sqrMagnitude() > 1.0f) {
        move = move.normalized();
    }
    const bool walkHeld = SlotHeld(slots, InputType::Walk);
    // The walk slot inverts the default pace: with WalkByDefault the body moves at half input
    // until the slot is held, otherwise at full input until it is held. It is applied after the
    // cap, so a walk never exceeds 0.5.
    move *= WalkByDefault ? (walkHeld ? 1.0f : 0.5f) : (walkHeld ? 0.5f : 1.0f);

    if (Dead && camera != nullptr) {
        try {
            camera->SetMode(Modes::Modes::Type::Dead, false);
        } catch (const std::exception&) {
            // A rig without the dead mode keeps its current one.
        }
    }

    // The slot resets the camera and brings the body back; a living one is restored in place.
    if (inputs.reset) {
        if (camera != nullptr) {
            camera->ResetCameraMode();
        }
        Resurrect();
    }

    // A body without its animation controller (a bare model in a test scene) stands still.
    const bool fire = SlotHeld(slots, InputType::Fire) && !Dead && controller != nullptr &&
                      controller->CanShootInCurrentState();
    const ::WeaponController* holder = weaponController.get();
    const Weapon* weapon = holder != nullptr ? holder->currentWeapon.get() : nullptr;
    // Aiming by the slot needs a ranged weapon in hand and either ground contact or flight mode,
    // and the rope slot overrides it.
    const bool aimRequest =
        SlotHeld(slots, InputType::Aim) && !Dead && !inputs.shootRope &&
        ((controller != nullptr && controller->AnimOnGround) || defMoveState == MoveState::Fly) &&
        dynamic_cast<const RangedWeapon*>(weapon) != nullptr;

    if (TargetManager* targets = TargetManager::Instance();
        targets != nullptr && targets->UseAutoAim) {
        // The crosshair moves and is coloured only while a target is locked and the player is not
        // firing.
        targets->MoveCrosshair = !fire && static_cast<bool>(targets->AutoAimTarget);
        targets->ColorCrosshair = targets->MoveCrosshair;
    }

    // The attack state is settled first because UpdateMoveState reads its Aim and
    // RangedAttackState. The reference below means that later changes to attack are written to
    // attackState itself and last into the next step.
    UpdateAttackState(fire);
    AttackState& attack = attackState;
    if (attack.CanAttack && weaponController) {
        weaponController->Attack();
    }

    UpdateMoveState(aimRequest, attack);

    // Derived from the final move state rather than from the slot, so a sprint that took priority
    // over aiming also ends the aim.
    attack.Aim = state == MoveState::Aim || state == MoveState::FlyAim;
    Aim(attack.Aim);
    lookPos = transform()->position() + LookVector() * 100.0f;

    // No attack is shown to the animation controller while walking to a car, riding or swimming.
    if (MoveToCar || InVehicle() || IsSwiming) {
        attack.MeleeAttackState = MeleeAttackState::None;
        attack.RangedAttackState = RangedAttackState::None;
        attack.Aim = false;
        attack.CanAttack = false;
    }

    AnimationController::Input record;
    record.camMove = move;
    record.inputMove = engine::Vector3(inputs.moveInput.x, inputs.moveInput.y, 0.0f);
    record.lookPos = lookPos;
    record.crouch = state == MoveState::Crouch;
    record.jump = inputs.jump && !MoveToCar;
    record.die = Dead;
    record.reset = inputs.reset;
    record.smoothAimRotation = false;
    record.aimTurn = false;
    record.sprint = inputs.sprint && !MoveToCar;
    record.shootRope = inputs.shootRope;
    // Uses the resting mode, not state, so sprinting or aiming in the air still counts as flying.
    record.fly = defMoveState == MoveState::Fly;
    record.AttackState = attack;
    if (controller != nullptr) {
        controller->Move(record);
    }
}

// Picks one state by priority: sprint, aim, crouch, the fly toggle, then the resting mode.
// needToSwitchDefMoveState blocks the first three after a toggle until the last branch has adopted
// the new mode. For example, pressing fly on foot sets defMoveState to Fly while state stays
// Default; once the slot is released, state becomes Fly and the flag clears.
void Player::UpdateMoveState(bool aimRequest, const AttackState& attack) {
    const MoveState prev = state;
    const AnimationController* controller = animController.get();
    const bool onGround = controller == nullptr || controller->AnimOnGround;
    const bool superFly =
        controller != nullptr && controller->UseSuperFly && controller->CanStartSuperFly();
    const bool flyNearWalls = controller != nullptr && controller->flyNearWalls;
    const bool flying = defMoveState == MoveState::Fly;
    if (inputs.sprint && !inputs.fly && !needToSwitchDefMoveState) {
        // A sprint held in mid-air without flight gives Default until the body lands.
        state = flying ? MoveState::FlySprint : onGround ? MoveState::Sprint : MoveState::Default;
    } else if ((aimRequest || attack.Aim) && !needToSwitchDefMoveState) {
        state = flying ? MoveState::FlyAim : MoveState::Aim;
    } else if (inputs.crouch && !needToSwitchDefMoveState) {
        state = MoveState::Crouch;
    } else if (superFly && inputs.fly) {
        // The toggle: state keeps its value in this step.
        const float now = engine::Time::time();
        if (now - moveStateSwitchTime > FlyToggleCooldown) {
            if (defMoveState == MoveState::Fly) {
                ResetMoveState();
                needToSwitchDefMoveState = true;
            } else if (defMoveState == MoveState::Default) {
                defMoveState = MoveState::Fly;
                needToSwitchDefMoveState = true;
            }
            moveStateSwitchTime = now;
        }
    } else {
        state = defMoveState;
        needToSwitchDefMoveState = false;
    }

    // The panel changes only on entering Fly or Default, so sprinting, aiming or crouching keeps
    // the one already shown.
    if (prev != MoveState::Fly && state == MoveState::Fly) {
        Controls::SetControlsSubPanel(ControlsType::Character, 1);
    } else if (prev != MoveState::Default && state == MoveState::Default) {
        Controls::SetControlsSubPanel(ControlsType::Character, 0);
    }

    Modes::CameraMode* camera = mode.get();
    // nearWalls remembers the last value, so the camera is switched only when the body nears or
    // leaves walls, not on each step.
    if (flyNearWalls && !nearWalls) {
        if (camera != nullptr) {
            camera->SetCameraConfigMode("SuperFlyNearWalls");
        }
        nearWalls = true;
    } else if (!flyNearWalls && nearWalls) {
        if (camera != nullptr) {
            camera->SetCameraConfigMode(state == MoveState::FlySprint ? "SuperFlySprint"
                                                                      : "SuperFly");
        }
        nearWalls = false;
    }

    // Placed after the wall check on purpose of order: when both change in one step, the
    // configuration of the new state is set last and wins.
    if (state == prev) {
        return;
    }
    if (camera != nullptr) {
        camera->SetCameraConfigMode(ConfigurationName(state, attack));
    }
    // The shake loops from entering Sprint until leaving it; FlySprint does not start one.
    if (state == MoveState::Sprint) {
        if (Effects::SprintShake* shake = SprintShakeEffect()) {
            shake->Loop = true;
            shake->Play();
        }
    }
    if (prev == MoveState::Sprint) {
        if (Effects::SprintShake* shake = SprintShakeEffect()) {
            shake->Stop();
        }
    }
}

std::string Player::ConfigurationName(MoveState newState, const AttackState& attack) const {
    switch (newState) {
    case MoveState::Default: {
        // The resting view on foot can differ per body, through a PlayerSetuperHelper on the same
        // object.
        const auto* helper = GetComponent<PlayerSetuperHelper>();
        return helper != nullptr ? helper->CameraConfig : "Default";
    }
    case MoveState::Aim:
    case MoveState::FlyAim: {
        // Only a ranged shot in progress takes the gun's view; holding the slot aims closer.
        const bool ranged = attack.RangedAttackState != RangedAttackState::None;
        return ranged ? "Aim" : "MeleeAim";
    }
    case MoveState::Crouch:
        return "Crouch";
    case MoveState::Sprint:
        return "Sprint";
    case MoveState::Fly:
        return "SuperFly";
    case MoveState::FlySprint:
        return "SuperFlySprint";
    }
    return "Default";
}

// Stamina and stats.

void Player::ProceedStamina() {
    Stats::CharacterStat& stamina = stats.stamina;
    const AnimationController* controller = animController.get();
    const float forward = controller != nullptr ? controller->forwardAmount : 0.0f;
    const float step = engine::Time::deltaTime();
    // The cost serves both as a rate per second and as the minimum needed to sprint. With a cost
    // of 10 and a step of 0.02, a sprint needs 10 in store but spends 0.2 per step.
    const float cost = defMoveState == MoveState::Fly ? StaminaPerFlySprint : StaminaPerSprint;

    StaminaRefillDelay -= step;
    // Refilling waits until the delay has run out and the body is nearly at rest: no sprint, no
    // jump, less than half forward motion and not swimming.
    if (StaminaRefillDelay <= 0.0f && !inputs.sprint && !inputs.jump && forward < 0.5f &&
        !IsSwiming) {
        stamina.DoFixedUpdate();
    }
    if (IsSwiming) {
        stamina.SetAmount(-StaminaPerSwim * step);
    }
    if (inputs.sprint && stamina.Current < cost) {
        // Clearing the input here is what stops the sprint, as both the move state and the
        // animation record read it later in the step.
        inputs.sprint = false;
        if (Stats::CharacterStatDisplay* display = stamina.StatDisplay.get()) {
            display->OnChanged(cost);
        }
    }
    // Holding sprint while not moving forward costs nothing. Each step that is paid for restarts
    // the refill delay.
    if (inputs.sprint && forward > 0.0f) {
        stamina.SetAmount(-cost * step);
        StaminaRefillDelay = StaminaRefillDelayTimeout;
    }
    if (inputs.sprint) {
        // A sprint runs forward at full input whatever the stick says. Sideways input remains, and
        // the length cap in FixedUpdate then evens it out: (1, 1) becomes about (0.71, 0.71).
        inputs.moveInput.y = 1.0f;
    }

    // Asked each short step; the help manager's own time-out spaces the offers out.
    if (stamina.Current < cost && HelpfullAdsManager::Exists()) {
        HelpfullAdsManager::Instance()->OfferAssistance(HelpfullAdsType::Stamina, {});
    }

    engine::AudioSource* lowSound = StaminaAduioSource.get();
    if (stamina.Current < LowStaminaShare * stamina.Max) {
        // Checked on each step, so the sound is started only when silent; otherwise it would
        // restart continually.
        if (lowSound != nullptr && !lowSound->isPlaying()) {
            lowSound->Play();
        }
        if (auto* bar = dynamic_cast<Stats::StatBar*>(stamina.StatDisplay.get())) {
            bar->Blink(bar->BarColor);
        }
    } else if (lowSound != nullptr && lowSound->isPlaying()) {
        lowSound->Stop();
    }

    if (::WeaponController* holder = weaponController.get()) {
        if (auto* energy = dynamic_cast<EnergyAmmoRangedWeapon*>(holder->currentWeapon.get())) {
            holder->UpdateAmmoText(energy);
        }
    }
}

void Player::UpdateStats(bool resetCurrent) {
    stats.health = Health;
    stats.Init();
    // Without an upgrade table every stat reads 0: the body keeps its own values rather than
    // starting dead and defenceless.
    if (stats.upgradeValues) {
        using Stats::StatsList;
        const float max = stats.GetPlayerStat(StatsList::Health);
        // Without a reset only the maximum moves: 80 of 100 with a new maximum of 150 becomes 80
        // of 150, while a reset gives 150 of 150.
        Health->Setup(resetCurrent ? max : Health->Current, max);
        Health->RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
        StaminaPerFlySprint = stats.GetPlayerStat(StatsList::SuperFlySprintStaminaCost);
        Defence.SetValue(DamageType::Bullet, stats.GetPlayerStat(StatsList::BulletsDefence));
        Defence.SetValue(DamageType::Energy, stats.GetPlayerStat(StatsList::EnergyDefence));
        Defence.SetValue(DamageType::Explosion, stats.GetPlayerStat(StatsList::ExplosionsDefence));
    }
    stats.UpdateStats(resetCurrent);
    // The controller and the weapons are told last, after the stats above have been refreshed.
    if (AnimationController* controller = animController.get()) {
        controller->UpdatePlayerStats();
    }
    if (::WeaponController* holder = weaponController.get()) {
        holder->UpdatePlayerStats();
    }
}

// Runs from the controller's JumpEvent. Besides the cost, it holds back refilling as a sprint
// does.
void Player::ChangeStaminaForJump() {
    stats.stamina.SetAmount(-StaminaPerJump);
    StaminaRefillDelay = StaminaRefillDelayTimeout;
}

bool Player::EnoughStaminaForJump() const {
    // Having exactly the cost is enough.
    return StaminaPerJump <= stats.stamina.Current;
}

// Queries.

bool Player::ToHighToFly() const {
    const AnimationController* controller = animController.get();
    return defMoveState == MoveState::Fly && controller != nullptr &&
           transform()->position().y > controller->MaxHigh;
}

engine::Vector3 Player::LookVector() const {
    const engine::Vector3 body = transform()->forward();
    const engine::Transform* view = cam.get();
    if (view == nullptr) {
        return body;
    }
    const engine::Vector3 forward = view->forward();
    // The dot product is the part of the view that points along the body. Subtracting it twice
    // mirrors a backward view: with the body facing (0, 0, 1), a view of (0.6, 0, -0.8) has a dot
    // of -0.8 and becomes (0.6, 0, 0.8).
    const float dot = engine::Vector3::Dot(forward, body);
    // Looking back over the shoulder turns into looking ahead at the same angle.
    return dot < 0.0f ? forward - body * (2.0f * dot) : forward;
}

::WeaponController* Player::WeaponController() {
    // Looked up on first use and then kept, so callers may ask before the field has been filled.
    if (!weaponController) {
        weaponController = GetComponent<::WeaponController>();
    }
    return weaponController.get();
}

bool Player::InVehicle() const {
    const PlayerInteractionsManager* interactions = playerInteractionsManager.get();
    // The cached pointer is set in Start, so an earlier call falls back on the current instance.
    if (interactions == nullptr) {
        interactions = PlayerInteractionsManager::Instance();
    }
    return interactions != nullptr && interactions->inVehicle;
}

// Small operations.

void Player::UpdateOnFallImpact() {
    AnimationController* controller = animController.get();
    if (controller == nullptr) {
        return;
    }
    // The callback is stored in the controller, so it captures a Ptr and checks it on each call
    // instead of holding a bare this.
    engine::Ptr<Player> self(this);
    // The choice is made once, here: a later change of useSuperheroLandings takes effect only when
    // this method runs again.
    if (controller->useSuperheroLandings) {
        controller->OnFallImpactCallback = [self](const engine::Vector3& velocity) {
            if (Player* player = self.get()) {
                player->OnFallImpactSuperhero(velocity);
            }
        };
    } else {
        controller->OnFallImpactCallback = [self](const engine::Vector3& velocity) {
            if (Player* player = self.get()) {
                player->OnFallImpact(velocity);
            }
        };
    }
}

void Player::ResetMoveState() {
    // Only the resting mode changes here; state follows when UpdateMoveState reaches its last
    // branch.
    defMoveState = MoveState::Default;
    if (AnimationController* controller = animController.get()) {
        controller->ResetDrag();
    }
}

void Player::AddHealth(float amount) {
    Health->Change(amount);
}

// Restores half of the maximum, so 100 for a maximum of 200. In a vehicle the vehicle's health
// gets it and the player's does not; if no vehicle status is found, nothing is restored.
void Player::AddHPBeforAds() {
    if (InVehicle()) {
        const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        const DrivableVehicle* vehicle =
            interactions != nullptr ? interactions->LastDrivableVehicle.get() : nullptr;
        auto* status =
            vehicle != nullptr ? vehicle->GetComponentInChildren<VehicleStatus>(true) : nullptr;
        if (status != nullptr) {
            status->Health->Change(status->Health->Max * 0.5f);
        }
        return;
    }
    Health->Change(Health->Max * 0.5f);
}

void Player::AddAmmoForCurrentWeapon() {
    const ::WeaponController* holder = weaponController.get();
    const Weapon* weapon = holder != nullptr ? holder->currentWeapon.get() : nullptr;
    AmmoManager* ammo = AmmoManager::Instance();
    if (weapon != nullptr && ammo != nullptr) {
        // The ammunition is chosen by the weapon's type, not by the weapon itself.
        ammo->AddAmmo(weapon->AmmoType);
    }
}

bool Player::CheckIsPlayerWeapon(const Weapon* weapon) {
    const ::WeaponController* holder = weaponController.get();
    const Weapon* current = holder != nullptr ? holder->currentWeapon.get() : nullptr;
    // With no weapon in hand, a null argument compares equal and gives true.
    return current == weapon;
}

void Player::ShowWeapon() {
    if (::WeaponController* holder = weaponController.get()) {
        holder->ShowWeapon();
    }
}

void Player::LostCurrentWeapon() {
    if (GameManager::ShowDebugs) {
        engine::Log::Info("Need implement this function in weapon controlle");
    }
}

void Player::ResetRagdoll() {
    engine::GameObject* ragdoll = currentRagdoll.get();
    auto* wakeUper =
        ragdoll != nullptr ? ragdoll->GetComponentInChildren<::RagdollWakeUper>(true) : nullptr;
    // A ragdoll without a wake-up component is left as it is. Passing Dead tells that component
    // whether the player is dead at this moment.
    if (wakeUper != nullptr) {
        wakeUper->DeInitRagdoll(Dead, false, true);
    }
}

void Player::ResetRotation() {
    const engine::Vector3 euler = transform()->eulerAngles();
    // Keeps only the heading and stands the body upright: (20, 90, 5) becomes (0, 90, 0).
    transform()->SetRotation(engine::Quaternion::Euler(0.0f, euler.y, 0.0f));
}

void Player::BakeRootModelOnPose(engine::GameObject* newPose) {
    engine::GameObject* model = rootModel.get();
    if (model != nullptr && newPose != nullptr) {
        // The two roots are matched without comparing names; only their descendants are paired by
        // name.
        PoseModelPart(model->transform(), newPose->transform());
    }
}

} // namespace Game::Character::CharacterController
