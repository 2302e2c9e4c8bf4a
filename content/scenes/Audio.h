#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

// The game's sound assets. Headless there are no samples, only names and lengths.
namespace content::audio {

[[nodiscard]] std::vector<std::shared_ptr<engine::AudioClip>> MenuMusic();
[[nodiscard]] std::shared_ptr<engine::AudioClip> TimeQuestLoop();
[[nodiscard]] std::shared_ptr<engine::AudioClip> Clip(const std::string& name);

} // namespace content::audio
