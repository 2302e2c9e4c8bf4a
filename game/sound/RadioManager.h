#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Sprite;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

// The in-vehicle radio. Switching it on is not part of the game yet: it stays off, and a
// timed quest's music blocks it. It follows the player's getting into and out of vehicles
// that have one.
class RadioManager : public engine::Component {
public:
    static constexpr float ClipOffset = 1.5f;

    struct RadioStation {
        std::string Name;
        std::shared_ptr<engine::Sprite> LogoSprite;
        std::vector<std::shared_ptr<engine::AudioClip>> AudioClips;
        int CurrentClipIndex = 0;
        bool StationEnabled = false;
        float LastTime = 0.0f;
        float LastClipTime = 0.0f;
    };

    [[nodiscard]] static RadioManager* Instance() { return instance.get(); }

    // Does nothing (the player entering a vehicle calls it).
    void EnableRadio();
    // Hides the panel and stops the radio when it plays.
    void DisableRadio();

    void Awake() override;
    // Listens to the player's vehicle interactions of the scene.
    void Start() override;

    engine::Ptr<engine::GameObject> RadioPanel;
    engine::Ptr<engine::ui::Image> RadioLogoImage;
    engine::Ptr<engine::ui::Text> RadioNameText;
    std::vector<RadioStation> Stations;
    bool BlockRadio = false;
    int currentRadioIndex = 0;
    engine::Ptr<engine::AudioSource> audioSource;
    bool isPlay = false;
    float prevRadioInput = 0.0f;

private:
    void OnRadioSwitch(bool on);

    static engine::Ptr<RadioManager> instance;
};
