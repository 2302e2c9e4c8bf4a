/*
 * Prints a line when a voice appears or disappears, by comparing the ids of this update with those
 * kept from the one before. The voices also go to the silent backend first.
 */
#include "app/VerboseAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

void VerboseAudioBackend::Update(std::span<const engine::AudioVoice> voices) {
    silent_.Update(voices);
    std::map<std::uint64_t, std::string> now;
    for (const engine::AudioVoice& voice : voices) {
        const std::string name = voice.clip != nullptr ? voice.clip->name() : "?";
        if (!heard_.contains(voice.id)) {
            std::fprintf(out_, "[%7.2f] sound plays: %s (level %.2f%s)\n", engine::Time::time(),
                         name.c_str(), voice.level, voice.loop ? ", looping" : "");
        }
        now.emplace(voice.id, name);
    }
    // Names come from the kept map because a stopped voice is no longer in the span.
    for (const auto& [id, name] : heard_) {
        if (!now.contains(id)) {
            std::fprintf(out_, "[%7.2f] sound stops: %s\n", engine::Time::time(), name.c_str());
        }
    }
    heard_ = std::move(now);
    std::fflush(out_);
}
