/*
 * Fades a zone's looped sources by where the player is. Start schedules Initialization, which
 * finds the player, takes a pooled emitter per entry and starts Detection. That routine works on
 * the flags IsPlaing and muting, and Update reads them each frame to move the volumes. A sphere
 * zone sets IsPlaing from distance, a box zone from its trigger's enter and exit events. Zones
 * read each other's IsPlaing, so an active nested zone mutes the one around it.
 */
#include "game/sound/AmbientSoundPoint.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/ActivateOnTriggerStayHack.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundManager.h"

#include <algorithm>
#include <string>

int AmbientSoundPoint::ambiantSoundLayer = -1;
bool AmbientSoundPoint::AllGizmos = false;

// Invoke in Start finds the method by this name, so the two strings must match.
void AmbientSoundPoint::RegisterMethods(engine::MethodTable& table) {
    table.Add("Initialization", &AmbientSoundPoint::Initialization);
}

void AmbientSoundPoint::PlayStopSounds(bool) {}

void AmbientSoundPoint::Start() {
    ambiantSoundLayer = engine::LayerMask::NameToLayer(AmbiantSoundLayerName);
    Invoke("Initialization", DetectTimeOut);
    SoundManager& sound = SoundManager::instance();
    // Read once here, since the event added below only brings later changes.
    currentVolume = sound.GetSoundValue();
    // Never removed: the channel skips this zone once it is destroyed.
    sound.GameSoundChanged.Add(this, &AmbientSoundPoint::OnGameSoundChanged);
}

void AmbientSoundPoint::OnGameSoundChanged(float value) {
    // The announced value already is the effective sound volume (0 while muted).
    currentVolume = value;
}

void AmbientSoundPoint::Initialization() {
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        if (Game::Character::CharacterController::Player* body = interactions->Player()) {
            player = body->transform();
        }
    }
    pointsParent = transform()->root()->Find(PointsParetName);
    ambientSoundPoints.clear();
    for (AmbientSoundPoint* zone : gameObject()->GetComponentsInChildren<AmbientSoundPoint>()) {
        ambientSoundPoints.emplace_back(zone);
    }
    // A negative index means the layer was not found; the object then keeps its own.
    if (ambiantSoundLayer >= 0) {
        gameObject()->SetLayer(ambiantSoundLayer);
    }

    if (AmbiantPointPrefab) {
        PoolManager& pool = PoolManager::Instance();
        for (std::size_t i = 0; i < AmbientPoints.size(); ++i) {
            AmbientPoint& point = AmbientPoints[i];
            engine::GameObject* emitter = pool.GetFromPool(AmbiantPointPrefab.get());
            emitter->transform()->SetParent(pointsParent.get());
            emitter->transform()->SetPosition(transform()->position());
            emitter->SetName(name() + "_" + std::to_string(i));
            point.AudioSource = emitter->GetComponent<engine::AudioSource>();
            if (!point.AudioSource) {
                continue;
            }
            point.AudioSource->SetClip(point.AmbientSound);
            // Starting from the minimum lets the zone fade in rather than burst out at full
            // volume.
            point.CurrentVolume = point.MinVolume;
            point.AudioSource->SetVolume(currentVolume * point.CurrentVolume);
            point.AudioSource->SetMaxDistance(SwitchingDistance);
            engine::AudioMixerGroup* group = point.AudioSource->outputAudioMixerGroup();
            point.AudioMixer = group != nullptr ? group->audioMixer() : nullptr;
            // The emitter's looped source started when it was taken, before it had a clip.
            if (!point.AudioSource->isPlaying()) {
                point.AudioSource->Play();
            }
        }
    }

    if (CurrZoneType == ZoneType::Box) {
        BoxTrigger = gameObject()->AddComponent<engine::BoxCollider>();
        BoxTrigger->SetSize(BoxRect);
        BoxTrigger->SetIsTrigger(true);
        gameObject()->AddComponent<ActivateOnTriggerStayHack>();
        // The mean edge serves as the radius: a box of 30, 10 and 20 gives 20, so the trigger is
        // enabled below a distance of 40 and muting starts beyond 18.
        SwitchingDistance = (BoxRect.x + BoxRect.y + BoxRect.z) / 3.0f;
    }
    StartRoutine(Detection());
}

engine::Routine AmbientSoundPoint::Detection() {
    while (true) {
        // Without a player a round takes two waits, 1 s instead of 0.5 s.
        if (!player) {
            co_await engine::WaitForSeconds(DetectTimeOut);
        }
        DetectionPass();
        co_await engine::WaitForSeconds(DetectTimeOut);
    }
}

void AmbientSoundPoint::DetectionPass() {
    if (!player) {
        muting = false;
        return;
    }
    const float distance = engine::Vector3::Distance(transform()->position(), player->position());
    if (CurrZoneType == ZoneType::Sphere) {
        if (distance < SwitchingDistance) {
            IsPlaing = true;
        } else if (distance > SwitchingDistance) {
            IsPlaing = false;
        }
    } else if (BoxTrigger) {
        BoxTrigger->SetEnabled(distance < SwitchingDistance + SwithOfset);
    }
    // The fade starts inside the edge: with a distance of 10, muting begins beyond 9 while a
    // sphere zone plays on until 10.
    if (distance > MuteLerpSensitivity * SwitchingDistance) {
        muting = true;
        return;
    }
    // The list holds this zone too, as the search covers its own object; without the exclusion a
    // playing zone would mute itself.
    muting = std::any_of(ambientSoundPoints.begin(), ambientSoundPoints.end(),
                         [this](const engine::Ptr<AmbientSoundPoint>& zone) {
                             return zone && zone.get() != this && zone->IsPlaing;
                         });
}

void AmbientSoundPoint::Update() {
    if (IsPlaing) {
        Fade(muting);
    }
}

bool AmbientSoundPoint::Fade(bool toMinimum) {
    // A frame of 0.1 s gives a step of 0.05, so a level of 0 bound for 1 goes to 0.05, then
    // 0.0975. The cap matters for frames over 2 s, which land on the target without overshooting.
    const float step = std::min(engine::Time::deltaTime() * MuteLerpSpeed, 1.0f);
    for (AmbientPoint& point : AmbientPoints) {
        const float target = toMinimum ? point.MinVolume : point.MaxVolume;
        point.CurrentVolume = engine::Mathf::Lerp(point.CurrentVolume, target, step);
        if (!point.AudioSource) {
            continue;
        }
        const float volume = currentVolume * point.CurrentVolume;
        point.AudioSource->SetVolume(volume);
        // Lerp closes only part of the gap at each step, so coming within 0.001 counts as arrival.
        if (toMinimum ? volume <= point.MinVolume + 0.001f : volume >= point.MaxVolume - 0.001f) {
            return false;
        }
    }
    return true;
}

void AmbientSoundPoint::OnTriggerEnter(engine::Collider*) {
    IsPlaing = true;
}

void AmbientSoundPoint::OnTriggerExit(engine::Collider*) {
    IsPlaing = false;
    // With IsPlaing off, Update no longer fades, so this routine carries the volumes down.
    StartRoutine(SoftStop());
}

engine::Routine AmbientSoundPoint::SoftStop() {
    while (Fade(true)) {
        // Waits about one frame, since Fade sizes its step by the frame time.
        co_await engine::WaitForSeconds(engine::Time::deltaTime());
    }
}
