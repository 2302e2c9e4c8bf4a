#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <memory>
#include <vector>

class BaseNPC;
namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

// The voice of an NPC: a random clip of the asked kind on its own audio source, with a chance
// to stay silent and a cooldown that keeps it from chattering.
class TalkingObject : public engine::Component {
public:
    enum class PhraseType { Greeting = 0, Alarm = 1, RunOut = 2, Attack = 3 };

    struct Phrase {
        PhraseType Type = PhraseType::Greeting;
        std::vector<std::shared_ptr<engine::AudioClip>> Clips;
        // The chance that a request of this kind is voiced.
        float ChanceToProc = 1.0f;
    };

    // A voiced clip blocks the voice for this many times its length.
    static constexpr float SuccessfulPhraseCooldownCounter = 2.0f;

    TalkingObject() = default;
    // A copy keeps the phrases; its audio source and NPC are its own.
    TalkingObject(const TalkingObject& other) : Component(other), Phrases(other.Phrases) {}

    void Awake() override;

    // Only while the NPC stands with its simple brain: walkers and fighters do not greet.
    [[nodiscard]] bool IsGreetingAvaible();
    void TalkPhraseOfType(PhraseType type);

    // Looked up in order: the first entry of a type is the one used.
    std::vector<Phrase> Phrases;
    // Game time before which every request is ignored.
    float nextAvaibleTalkTime = 0.0f;

private:
    engine::Ptr<engine::AudioSource> audioSource;
    engine::Ptr<BaseNPC> parentNPC;
};
