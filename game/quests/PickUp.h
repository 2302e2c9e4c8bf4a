#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"
#include "game/ui/MessageType.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
}

// What the player collects by touching it, on foot (his trigger sensor) or in a vehicle of
// his faction. It spins, and goes back to its pool when its sector is switched off. Each kind
// does its own part of the take, then the common one: the manager hears of it (sound, taken
// set) and the pick-up goes back to its pool.
class PickUp : public engine::Component, public IInitable {
public:
    static constexpr float SlowUpdateTime = 2.0f;
    // Degrees a frame about the spinning object's own up axis.
    static constexpr float RotateStep = 1.0f;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnDestroy() override;

    // Taken again from the pool: no longer counts as taken, whoever placed it.
    void Init() override;
    void DeInit() override {}

    virtual void TakePickUp();
    // Back to the pool; one the pool does not take (placed in the scene) is destroyed.
    void ReturnPickup();

    engine::Ptr<engine::GameObject> RotateCenter;
    std::optional<SlowUpdateProc> slowUpdateProc;

protected:
    // A row of the message log, when there is one.
    static void Message(MessageType type, const std::string& text);

private:
    void SlowUpdate();
};
