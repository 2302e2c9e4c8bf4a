/*
 * Moves and turns transforms over time. MoveTo and RotateTo queue a tween with the pose held at
 * the call, and each FixedUpdate advances the queue, applies the blended pose, runs the callbacks
 * of finished tweens and then drops them. Tweens on the same transform do not cancel each other:
 * the later one in the queue writes last.
 */
#include "game/characters/Tweener.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/camera/CameraInstance.h"

#include <algorithm>

namespace Game::Character::CharacterController {

engine::Ptr<Tweener> Tweener::instance;

bool Tweener::Tween::Done() const {
    // Ten steps of 0.02 s add up a hair short of 0.2 s in floats.
    return Time <= Timeout + 1e-5f;
}

// Testing Done first gives exactly 1 at the end and keeps a zero Time out of the division. With
// Time 0.2 and Timeout 0.05 the result is 0.25.
float Tweener::Tween::Progress() const {
    if (Done()) {
        return 1.0f;
    }
    return engine::Mathf::Clamp01(Timeout / Time);
}

void Tweener::TweenPos::Update(float dt) {
    // Time advances before the pose is set, so the finishing step lands on TargetPos. Without a
    // transform the clock still runs, and the callback still comes.
    Tween::Update(dt);
    if (engine::Transform* t = Transform.get()) {
        t->SetPosition(engine::Vector3::Lerp(StartPos, TargetPos, Progress()));
    }
}

void Tweener::TweenRot::Update(float dt) {
    Tween::Update(dt);
    if (engine::Transform* t = Transform.get()) {
        t->SetRotation(engine::Quaternion::Slerp(StartRot, TargetRot, Progress()));
    }
}

Tweener* Tweener::Instance() {
    if (!instance) {
        instance = Utils::CameraInstance::CreateInstance<Tweener>("Tweener");
    }
    return instance.get();
}

void Tweener::Awake() {
    instance = this;
    tweens.clear();
    finishedTweens.clear();
}

void Tweener::OnDestroy() {
    // A runner that has already been replaced must not clear its successor.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void Tweener::MoveTo(engine::Transform* target, const engine::Vector3& targetPos, float time,
                     OnFinish onFinish) {
    auto tween = std::make_shared<TweenPos>();
    tween->Transform = target;
    tween->StartPos = target != nullptr ? target->position() : engine::Vector3::zero;
    tween->TargetPos = targetPos;
    tween->Time = time;
    tween->callback = std::move(onFinish);
    tweens.push_back(std::move(tween));
}

void Tweener::RotateTo(engine::Transform* target, const engine::Quaternion& rotation, float time,
                       OnFinish onFinish) {
    auto tween = std::make_shared<TweenRot>();
    tween->Transform = target;
    tween->StartRot = target != nullptr ? target->rotation() : engine::Quaternion::identity;
    tween->TargetRot = rotation;
    tween->Time = time;
    tween->callback = std::move(onFinish);
    tweens.push_back(std::move(tween));
}

void Tweener::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    // A callback may start a new tween: walk a snapshot so it runs from the next step.
    const std::vector<std::shared_ptr<Tween>> running = tweens;
    for (const std::shared_ptr<Tween>& tween : running) {
        tween->Update(dt);
        if (tween->Done()) {
            if (tween->callback) {
                tween->callback();
            }
            finishedTweens.push_back(tween);
        }
    }
    // Removal waits until the loop ends and goes by pointer, so tweens queued by callbacks stay.
    for (const std::shared_ptr<Tween>& done : finishedTweens) {
        tweens.erase(std::remove(tweens.begin(), tweens.end(), done), tweens.end());
    }
    finishedTweens.clear();
}

} // namespace Game::Character::CharacterController
