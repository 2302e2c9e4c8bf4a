#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace Game::Character::CharacterController {

// Moves or turns a transform to a target over a set time in fixed steps, then calls back.
// One runner lives under the camera root.
class Tweener : public engine::Component {
public:
    using OnFinish = std::function<void()>;

    class Tween {
    public:
        virtual ~Tween() = default;
        // Advances by `dt` and applies the pose.
        virtual void Update(float dt) { Timeout += dt; }
        [[nodiscard]] float Progress() const;
        [[nodiscard]] bool Done() const;

        engine::Ptr<engine::Transform> Transform;
        float Time = 0.0f;
        float Timeout = 0.0f;
        OnFinish callback;
    };

    class TweenPos : public Tween {
    public:
        void Update(float dt) override;
        engine::Vector3 TargetPos;
        engine::Vector3 StartPos;
    };

    class TweenRot : public Tween {
    public:
        void Update(float dt) override;
        engine::Quaternion TargetRot;
        engine::Quaternion StartRot;
    };

    // The stored runner; else the one under the camera root, found or created.
    static Tweener* Instance();

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void MoveTo(engine::Transform* target, const engine::Vector3& targetPos, float time,
                OnFinish onFinish);
    void RotateTo(engine::Transform* target, const engine::Quaternion& rotation, float time,
                  OnFinish onFinish);

    std::vector<std::shared_ptr<Tween>> tweens;
    std::vector<std::shared_ptr<Tween>> finishedTweens;

private:
    static engine::Ptr<Tweener> instance;
};

} // namespace Game::Character::CharacterController
