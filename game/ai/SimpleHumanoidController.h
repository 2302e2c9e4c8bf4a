#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/npc/BaseControllerNPC.h"

class DummyNPCSensor;
namespace Game::Character::CharacterController {
class HitEntity;
}

// The quiet brain that stands, or walks straight to one point by the animator's root motion
// and turns towards it. A hit hands the NPC to the combat brain.
class SimpleHumanoidController : public BaseControllerNPC {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    // Within this much of the point the NPC counts as facing it already: a turn towards a
    // point under its own feet has no direction.
    static constexpr float TurnDeadZone = 0.05f;

    static int WalkHash();

    void Init(BaseNPC* controlledNPC) override;
    void DeInit() override;
    void Update() override;

    void SetMovePoint(const engine::Vector3& point) { MovePoint = point; }
    void MoveToPoint(const engine::Vector3& point);
    void StayOnPosition();
    // The NPC's hit callback: the combat brain takes over, the attacker (the player when
    // unknown) as a personal target.
    void BecomeSmartOnHit(HitEntity* disturber);
    // Turns the NPC towards the point at `RotateSpeed`.
    void RotateTo(const engine::Vector3& point, float deltaTime);

    [[nodiscard]] bool IsMoving() const { return isMoving; }

    bool DebugLog_SimpleHumanoidController = false;
    float StoppingDistance = 1.0f;
    float RotateSpeed = 1.0f;
    engine::Ptr<DummyNPCSensor> ObstacleSensor;
    engine::Vector3 MovePoint;

protected:
    [[nodiscard]] bool SensorClear() const;

    bool isMoving = false;

private:
    void SetWalk(bool walk);

    engine::Ptr<BaseStatusNPC> subscribedStatus;
};
