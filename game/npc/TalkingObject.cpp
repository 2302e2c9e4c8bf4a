/*
 * Answers requests for speech by drawing one clip of the asked kind and then drawing whether it is
 * heard. Requests share one clock, nextAvaibleTalkTime, which a drawn clip pushes forward whether
 * or not it sounds; IsGreetingAvaible does not consult it.
 */
#include "game/npc/TalkingObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/npc/BaseNPC.h"

void TalkingObject::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
}

bool TalkingObject::IsGreetingAvaible() {
    // Looked up on first use and then kept; while no parent is found, each call searches again and
    // answers false.
    if (!parentNPC) {
        parentNPC = GetComponentInParent<BaseNPC>(true);
    }
    const BaseNPC* npc = parentNPC.get();
    return npc != nullptr && npc->CurrentControllerType() == BaseNPC::NPCControllerType::Simple;
}

void TalkingObject::TalkPhraseOfType(PhraseType type) {
    const float now = engine::Time::time();
    if (now < nextAvaibleTalkTime) {
        return;
    }
    const Phrase* phrase = nullptr;
    for (const Phrase& entry : Phrases) {
        if (entry.Type == type) {
            phrase = &entry;
            break;
        }
    }
    // Leaving here keeps the clock untouched, so a kind without clips does not delay the next
    // request.
    if (phrase == nullptr || phrase->Clips.empty()) {
        return;
    }
    const std::shared_ptr<engine::AudioClip>& clip = phrase->Clips[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(phrase->Clips.size())))];
    if (!clip) {
        return;
    }
    // A silent draw also costs time: a 3 s clip blocks the voice for 3 s when suppressed and for 6
    // s when voiced.
    float cooldown = clip->length();
    // A chance of 0 stays silent even on a draw of exactly 0.
    if (const float draw = engine::Random::value();
        phrase->ChanceToProc > 0.0f && draw <= phrase->ChanceToProc) {
        if (engine::AudioSource* source = audioSource.get()) {
            source->PlayOneShot(clip);
        }
        cooldown = clip->length() * SuccessfulPhraseCooldownCounter;
    }
    nextAvaibleTalkTime = now + cooldown;
}
