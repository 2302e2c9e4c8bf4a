/*
 * Walks an NPC by switching an animator flag and turning its root; no position is written here.
 * Each Update compares the distance to MovePoint with StoppingDistance, asks the obstacle sensor,
 * turns the body and sets "Walk". Init subscribes to the hit event of the NPC's health and DeInit
 * takes the subscription back, so the two must be paired. A hit replaces this controller with the
 * Smart one and passes the attacker on.
 */
#include "game/ai/SimpleHumanoidController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/PlayerManager.h"
#include "game/core/GameManager.h"
#include "game/npc/DummyNPCSensor.h"
#include "game/npc/SmartHumanoidController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

int SimpleHumanoidController::WalkHash() {
    // Hashed once, on the first call, and shared by all NPCs.
    static const int hash = engine::Animator::StringToHash("Walk");
    return hash;
}

void SimpleHumanoidController::Init(BaseNPC* controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    // Starting with its own position as the goal gives a distance of 0, so the NPC stands until it
    // is given a point.
    MovePoint = controlledNPC->transform()->position();
    BaseStatusNPC* status = controlledNPC->StatusNpc.get();
    if (status == nullptr) {
        throw std::invalid_argument("SimpleHumanoidController: NPC '" +
                                    controlledNPC->gameObject()->name() + "' has no health");
    }
    status->OnHitEvent.Add(this, &SimpleHumanoidController::BecomeSmartOnHit);
    // Remembered so that DeInit unsubscribes from this very object, even if the NPC's link has
    // changed or the status is gone by then.
    subscribedStatus = status;
}

void SimpleHumanoidController::DeInit() {
    if (BaseStatusNPC* status = subscribedStatus.get()) {
        status->OnHitEvent.Remove(this, &SimpleHumanoidController::BecomeSmartOnHit);
    }
    // Cleared so that a second call finds no subscription to remove.
    subscribedStatus = nullptr;
    isMoving = false;
    BaseControllerNPC::DeInit();
}

bool SimpleHumanoidController::SensorClear() const {
    const DummyNPCSensor* sensor = ObstacleSensor.get();
    if (sensor == nullptr) {
        throw std::logic_error("SimpleHumanoidController: no obstacle sensor");
    }
    return sensor->CanMove();
}

void SimpleHumanoidController::Update() {
    BaseNPC* npc = CurrentControlledNpc.get();
    if (!inited || npc == nullptr) {
        return;
    }
    // The sensor is asked only beyond the stopping distance, so an NPC already at its goal does
    // not need one; SensorClear throws when it is missing.
    isMoving =
        engine::Vector3::Distance(npc->transform()->position(), MovePoint) > StoppingDistance &&
        SensorClear();
    // The turn goes on while the way is blocked or the goal is reached, so the NPC keeps facing
    // the point.
    RotateTo(MovePoint, engine::Time::deltaTime());
    SetWalk(isMoving);
}

void SimpleHumanoidController::RotateTo(const engine::Vector3& point, float deltaTime) {
    BaseNPC* npc = CurrentControlledNpc.get();
    if (npc == nullptr) {
        return;
    }
    engine::Transform* root = npc->transform();
    const engine::Vector3 position = root->position();
    // Height is dropped, so a point above or below does not tilt the body.
    const engine::Vector3 flat{point.x - position.x, 0.0f, point.z - position.z};
    if (flat.magnitude() <= TurnDeadZone) {
        return;
    }
    const engine::Vector3 direction = flat.normalized();
    const engine::Vector3 forward = root->forward();
    // Grows from 0 when facing the point through 0.5 at a right angle to 1 when facing away.
    // Dividing by it evens out the turn: with RotateSpeed 1 and a 0.02 s frame, 90 degrees gives t
    // = 0.04 and 180 degrees gives t = 0.02, both a step of 3.6 degrees.
    const float f = 0.5f - 0.5f * engine::Vector3::Dot(direction, forward);
    // Already facing the point. This avoids a division by zero and also catches a slightly
    // negative value from rounding.
    if (f <= std::numeric_limits<float>::denorm_min()) {
        return;
    }
    // The cap stops the turn from overshooting; once f is no larger than the frame's step, the
    // rest is done at once.
    const float t = std::min(1.0f, RotateSpeed * deltaTime / f);
    root->SetForward(engine::Vector3::Slerp(forward, direction, t));
}

void SimpleHumanoidController::MoveToPoint(const engine::Vector3& point) {
    MovePoint = point;
    // Starts the walk at once; the next Update decides again from distance and sensor.
    SetWalk(true);
}

void SimpleHumanoidController::StayOnPosition() {
    SetWalk(false);
}

void SimpleHumanoidController::SetWalk(bool walk) {
    BaseNPC* npc = CurrentControlledNpc.get();
    if (engine::Animator* animator = npc != nullptr ? npc->NPCAnimator.get() : nullptr) {
        animator->SetBool(WalkHash(), walk);
    }
}

void SimpleHumanoidController::BecomeSmartOnHit(HitEntity* disturber) {
    BaseNPC* npc = CurrentControlledNpc.get();
    if (npc == nullptr) {
        return;
    }
    // An unknown attacker is taken to be the player; without a player manager it stays null.
    if (disturber == nullptr) {
        if (PlayerManager* players = PlayerManager::Instance()) {
            disturber = players->Player.get();
        }
    }
    // Read before the switch, because the flag is a member of this controller.
    const bool debugLog = GameManager::ShowDebugs && DebugLog_SimpleHumanoidController;
    // The switch de-initialises this brain: nothing of it is touched afterwards.
    auto* smart = dynamic_cast<SmartHumanoidController*>(
        npc->ChangeController(BaseNPC::NPCControllerType::Smart));
    if (smart == nullptr) {
        return;
    }
    smart->InitBackToDummyLogic();
    if (debugLog && disturber != nullptr) {
        engine::Log::Info(npc->gameObject()->name() + " becomes smart against " +
                          disturber->gameObject()->name());
    }
    smart->AddPersonalTarget(disturber);
}
