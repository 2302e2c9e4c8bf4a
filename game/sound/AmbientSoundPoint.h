#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
class BoxCollider;
class Transform;
} // namespace engine

// An ambient zone of the city: looped sources that fade in while the player is inside and
// fade towards their minimum near the edge or while a nested zone is active.
class AmbientSoundPoint : public engine::Component {
public:
    static constexpr const char* AmbiantSoundLayerName = "AmbiantSound";
    static constexpr const char* PointsParetName = "AudioSorses";
    static constexpr float MuteLerpSpeed = 0.5f;
    static constexpr float DetectTimeOut = 0.5f;
    static constexpr float MuteLerpSensitivity = 0.9f;
    static constexpr float SwithOfset = 20.0f;

    enum class ZoneType { Sphere = 0, Box = 1 };

    struct AmbientPoint {
        std::string Name;
        engine::Ptr<engine::AudioSource> AudioSource;
        engine::AudioMixer* AudioMixer = nullptr; // recorded only
        float CurrentVolume = 0.0f;
        std::shared_ptr<engine::AudioClip> AmbientSound;
        float MaxVolume = 1.0f;
        float MinVolume = 0.0f;
    };

    // Does nothing.
    void PlayStopSounds(bool play);
    // Takes the emitters and starts detection; called by name 0.5 s after start.
    void Initialization();

    static void RegisterMethods(engine::MethodTable& table);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static int ambiantSoundLayer;
    static bool AllGizmos;

    ZoneType CurrZoneType = ZoneType::Sphere;
    engine::Ptr<engine::BoxCollider> BoxTrigger;
    float SwitchingDistance = 10.0f;
    engine::Vector3 BoxRect;
    engine::Ptr<engine::GameObject> AmbiantPointPrefab;
    std::vector<AmbientPoint> AmbientPoints;
    bool IsPlaing = false;
    engine::Color GizmosColor = engine::Color::cyan;
    engine::Ptr<engine::Transform> player;
    engine::Ptr<engine::Transform> pointsParent;
    bool muting = false;
    std::vector<engine::Ptr<AmbientSoundPoint>> ambientSoundPoints;
    float currentVolume = 1.0f;

    // True while some entry has not reached its target; moves every entry up to the first
    // one that has.
    bool Fade(bool toMinimum);

private:
    void OnGameSoundChanged(float value);
    void DetectionPass();
    engine::Routine Detection();
    engine::Routine SoftStop();
};
