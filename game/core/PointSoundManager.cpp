/*
 * Turns a kind, a name or a given clip into one call of PlaySound, which borrows an emitter from
 * PoolManager and books its return. The public play methods differ only in how they choose clip,
 * volume and emitter. Each of them scales by currentVolume, which Awake sets from SoundManager and
 * the game-sound channel updates, so Awake has to run before volumes follow the settings.
 */
#include "game/core/PointSoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundManager.h"

engine::Ptr<PointSoundManager> PointSoundManager::instance;

PointSoundManager* PointSoundManager::Instance() {
    if (!instance) {
        engine::Log::Error("PointSoundManager is no initialized");
        return nullptr;
    }
    return instance.get();
}

void PointSoundManager::Awake() {
    // The first live manager keeps the slot; a later one leaves it alone but still tracks the
    // volume for itself.
    if (!instance) {
        instance = this;
    }
    SoundManager& sound = SoundManager::instance();
    currentVolume = sound.GetSoundValue() * Volume;
    // Never removed: the channel skips this manager once it is destroyed.
    sound.GameSoundChanged.Add(this, &PointSoundManager::OnGameSoundChanged);
}

void PointSoundManager::OnGameSoundChanged(float value) {
    // The channel announces before the new value is stored, so the stored value read here
    // is the previous one.
    currentVolume = SoundManager::instance().GetSoundValue() * Volume * value;
}

void PointSoundManager::PlaySoundAtPoint(const engine::Vector3& position, TypeOfSound type) {
    // Pointers into AudioClips, valid because the list is not changed before the chosen one is
    // used.
    std::vector<const AudioClipConfig*> matching;
    for (const AudioClipConfig& config : AudioClips) {
        if (config.type == type) {
            matching.push_back(&config);
        }
    }
    if (matching.empty()) {
        engine::Log::Error("Wrong type");
        return;
    }
    const AudioClipConfig& config = *matching[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(matching.size())))];
    PlaySound(config.clip, position, currentVolume * config.volume,
              config.specificPointSound.get());
}

void PointSoundManager::PlaySoundAtPoint(const engine::Vector3& position,
                                         const std::string& soundName) {
    const AudioClipConfig* found = nullptr;
    for (const AudioClipConfig& config : AudioClips) {
        if (config.name == soundName) {
            found = &config;
        }
    }
    // A config without a clip is reported like an unknown name. The lookup by kind does not test
    // the clip, so there PlaySound drops it without a log.
    if (found == nullptr || !found->clip) {
        engine::Log::Error("Wrong sound name");
        return;
    }
    PlaySound(found->clip, position, currentVolume * found->volume,
              found->specificPointSound.get());
}

void PointSoundManager::PlaySoundAtPoint(const engine::Vector3& position,
                                         std::shared_ptr<engine::AudioClip> clip,
                                         float soundVolume) {
    // With currentVolume 0.5 and soundVolume 0.8 the clip plays at 0.4.
    PlaySound(std::move(clip), position, currentVolume * soundVolume, nullptr);
}

void PointSoundManager::PlayCustomClipAtPoint(const engine::Vector3& position,
                                              std::shared_ptr<engine::AudioClip> clip,
                                              engine::GameObject* emitter) {
    PlaySound(std::move(clip), position, currentVolume, emitter);
}

void PointSoundManager::Play3DSoundOnPoint(const engine::Vector3& position,
                                           std::shared_ptr<engine::AudioClip> clip) {
    // If SamplePointSound3D is not set, null is passed and PlaySound falls back to pointSound.
    PlaySound(std::move(clip), position, currentVolume, SamplePointSound3D.get());
}

void PointSoundManager::PlaySound(std::shared_ptr<engine::AudioClip> clip,
                                  const engine::Vector3& position, float volume,
                                  engine::GameObject* emitter) {
    if (!clip) {
        return;
    }
    engine::GameObject* prefab = emitter != nullptr ? emitter : pointSound.get();
    if (prefab == nullptr) {
        engine::Log::Warning("PointSoundManager: no sound emitter to play " + clip->name());
        return;
    }
    PoolManager& pool = PoolManager::Instance();
    engine::GameObject* taken = pool.GetFromPool(prefab, position, engine::Quaternion::identity);
    // Read before SetClip, because the move there gives the clip away.
    const float length = clip->length();
    if (auto* source = taken->GetComponent<engine::AudioSource>()) {
        source->SetClip(std::move(clip));
        source->SetVolume(volume);
        source->Play();
    }
    // Also runs when the emitter has no AudioSource, so the taken object still goes back instead
    // of counting as in use forever.
    pool.ReturnToPoolWithDelay(taken, length);
}
