/*
 * Builds three rows of sound controls, each a toggle on the left and a volume slider on the right,
 * and wires them together. The slider sends its value to the scene's sound manager, while the
 * toggle calls its own component, which holds a reference to the slider. The sound manager has to
 * exist in the scene beforehand for the sliders to be connected.
 */
#include "content/scenes/SoundSettings.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/LocalSoundManager.h"
#include "game/ui/SoundButtonToggle.h"
#include "game/ui/SoundSliderController.h"

#include <string>

namespace content::scenes {

void BuildSoundSettings(engine::Scene& scene, engine::GameObject& settings) {
    using Type = SoundManager::SoundType;
    struct Row {
        const char* name;
        const char* label;
        Type type;
    };
    // Moving a slider stores its type's volume through the scene's sound manager; both sound
    // types share the sound volume.
    engine::GameObject* sounds = engine::GameObject::Find("LocalSoundManager");
    auto* local = sounds != nullptr ? sounds->GetComponent<LocalSoundManager>() : nullptr;
    // A missing manager is not fatal: the rows are still built, just without the volume listeners.
    if (local == nullptr) {
        engine::Log::Warning("Sound settings: no LocalSoundManager, the sliders store nothing");
    }
    // Rows go downwards in steps of 80, at y = -40, -120 and -200.
    float y = -40.0f;
    for (const Row& row : {Row{"Sound", "声音", Type::Sound}, Row{"Music", "音乐", Type::Music},
                           Row{"GameSound", "音效", Type::GameSound}}) {
        const std::string name = row.name;
        // Built hidden, so that both wake with their type set.
        engine::GameObject* bar =
            content::ui::Panel(scene, name + "Slider", &settings, {120.0f, y}, {400.0f, 30.0f});
        bar->SetActive(false);
        bar->AddComponent<engine::ui::Image>();
        auto* slider = bar->AddComponent<engine::ui::Slider>();
        engine::GameObject* fill =
            content::ui::Panel(scene, "Fill", bar, {0.0f, 0.0f}, {0.0f, 0.0f});
        fill->AddComponent<engine::ui::Image>();
        slider->fillRect = fill->GetComponent<engine::RectTransform>();
        bar->AddComponent<SoundSliderController>()->SoundType = row.type;
        if (local != nullptr) {
            // The method is named by a string, so renaming it in LocalSoundManager breaks the link
            // without a compile error.
            slider->onValueChanged.AddPersistentListener(
                local, row.type == Type::Music ? "SetMusicVolume" : "SetSoundVolume");
        }

        engine::GameObject* box =
            content::ui::Panel(scene, name + "Toggle", &settings, {-260.0f, y}, {200.0f, 60.0f});
        box->SetActive(false);
        auto* image = box->AddComponent<engine::ui::Image>();
        auto* toggle = box->AddComponent<engine::ui::Toggle>();
        toggle->SetTargetGraphic(image);
        auto* sound = box->AddComponent<SoundButtonToggle>();
        sound->Type = row.type;
        // The toggle's component works on this row's slider, which is why the slider is created
        // first.
        sound->ValueSlider = slider;
        toggle->onValueChanged.AddPersistentListener(sound, "ToggleAction");
        content::ui::Label(scene, box, row.label);
        // Activated only when all fields and listeners are in place, the slider before the toggle
        // that refers to it.
        bar->SetActive(true);
        box->SetActive(true);
        y -= 80.0f;
    }
}

} // namespace content::scenes
