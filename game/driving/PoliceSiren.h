#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"

#include <memory>
#include <optional>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
} // namespace engine

class DummyDriver;

// A police car's roof lights and mini-map marks: they flash, one colour at a time, while an
// NPC officer sits at the wheel, from 0.2 s after the car is taken until the officer leaves
// his seat or the car goes back to its pool.
class PoliceSiren : public engine::Component, public IInitable {
public:
    static constexpr int ChangeMarkerWaitingFrame = 15;
    static constexpr float DriverLookUpDelay = 0.2f;

    void Awake() override;
    void FixedUpdate() override;

    // IInitable: the siren clip, and the officer looked up 0.2 s later.
    void Init() override;
    void DeInit() override;

    void InitDummyDriver();
    [[nodiscard]] bool Working() const { return working; }
    [[nodiscard]] bool RedLightPhase() const { return activeRedLight; }
    [[nodiscard]] bool RedMarkPhase() const { return activeRedMark; }

    engine::Ptr<engine::GameObject> BlueLight;
    engine::Ptr<engine::GameObject> RedLight;
    engine::Ptr<engine::GameObject> BlueMark;
    engine::Ptr<engine::GameObject> RedMark;
    float ChangeLightTime = 0.5f;
    engine::Ptr<engine::AudioSource> SirenAudioSource;
    std::shared_ptr<engine::AudioClip> SirenSound;
    bool working = false;
    bool activeRedLight = false;
    bool activeRedMark = false;
    std::optional<SlowUpdateProc> slowUpdateProc;
    engine::Ptr<::DummyDriver> currentDummyDriver;

private:
    engine::Routine DelayedDriverLookUp();
    engine::Routine MiniMapMarkerChange();
    void ShowLights();
    void ShowMarks();

    engine::DelegateToken exitToken;
};
