/*
 * Fills the quality table, registers a generated text asset and builds the UI that shows and
 * changes the quality level. The two Register functions hand data to the engine-wide
 * QualitySettings and Resources, while the two Build functions add objects to a scene under
 * parents the caller supplies. Buttons and slider reach their handlers by method name, so renaming
 * SetQualityLvl or ChangeValue means changing the strings here too. The level buttons and the
 * slider stay inactive until their wiring is done.
 */
#include "content/scenes/Quality.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/QualityButton.h"
#include "game/ui/QualityManager.h"
#include "game/ui/QualitySlider.h"
#include "game/ui/WaitingPanelController.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content::scenes {

namespace {

using engine::GameObject;

engine::QualityLevel Row(const char* name, engine::ShadowQuality shadows,
                         engine::ShadowResolution resolution, float shadowDistance,
                         int textureLimit, int antiAliasing, int pixelLights) {
    engine::QualityLevel level;
    level.name = name;
    level.shadows = shadows;
    level.shadowResolution = resolution;
    level.shadowDistance = shadowDistance;
    level.masterTextureLimit = textureLimit;
    level.antiAliasing = antiAliasing;
    level.pixelLightCount = pixelLights;
    // Soft particles follow anti-aliasing instead of being a parameter: High (2) and Ultra (4) get
    // them, Low and Mid (0) do not.
    level.softParticles = antiAliasing > 0;
    return level;
}

} // namespace

void RegisterQualityLevels() {
    using engine::ShadowQuality;
    using engine::ShadowResolution;
    const engine::QualityLevel low =
        Row("Low", ShadowQuality::Disable, ShadowResolution::Low, 0.0f, 2, 0, 1);
    // Six copies plus the push below fill indices 0 to 6 with Low, so Mid, High and Ultra land on
    // 7, 8 and 9. A row added or removed ahead of them shifts them all against
    // LowQualityLevelIndex.
    std::vector<engine::QualityLevel> levels(6, low);
    levels.push_back(low);
    levels.push_back(Row("Mid", ShadowQuality::HardOnly, ShadowResolution::Medium, 40.0f, 1, 0, 2));
    levels.push_back(Row("High", ShadowQuality::All, ShadowResolution::High, 80.0f, 0, 2, 3));
    levels.push_back(Row("Ultra", ShadowQuality::All, ShadowResolution::VeryHigh, 150.0f, 0, 4, 4));
    engine::QualitySettings::SetLevels(std::move(levels), QualityManager::LowQualityLevelIndex);
}

void RegisterPerformanceAssets() {
    // The same text on every run: a fixed generator, 60 letters a line.
    std::string text;
    // Room for the finished text without reallocating: 21 blocks come to 51629 characters, under
    // the 53248 reserved.
    text.reserve(52 * 1024);
    std::uint32_t state = 42;
    const char letters[] = {'a', 'c', 'g', 't'};
    // The size is tested only between blocks, so the last block is complete. A block with a
    // one-digit number has 2458 characters: an 18-character header and 40 lines of 61. After 20
    // blocks the text holds 49170, still below 51200, so block 20 is added as well.
    for (int block = 0; text.size() < 50 * 1024; ++block) {
        text += ">THREE sequence " + std::to_string(block) + "\n";
        for (int line = 0; line < 40; ++line) {
            for (int i = 0; i < 60; ++i) {
                // Unsigned arithmetic wraps at 32 bits, so the sequence is the same on every
                // platform. The first step gives 1083814273, whose top byte is 64.
                state = state * 1664525u + 1013904223u;
                // Bits 24 and 25 pick the letter, since the lowest bits of such a generator repeat
                // in short cycles. The mask keeps the index in 0 to 3; the first draw, 64 & 3, is
                // 0 and gives 'a'.
                text += letters[(state >> 24) & 3u];
            }
            text += '\n';
        }
    }
    engine::Resources::AddText(CpuTestInputAsset, std::move(text));
}

void BuildQualityServices(engine::Scene& scene, GameObject& canvas, GameObject& owner) {
    GameObject* waiting =
        content::ui::Panel(scene, "WaitingPanel", &canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
    GameObject* panel =
        content::ui::Panel(scene, "PanelWaiting", waiting, {0.0f, 0.0f}, {1280.0f, 720.0f});
    // Only shown while the frame before the switch is drawn: touches pass through it.
    auto* shade = panel->AddComponent<engine::ui::Image>();
    shade->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    shade->SetRaycastTarget(false);
    content::ui::Label(scene, panel, "请稍候……");
    // The label's text is a graphic of its own, so it has to let touches through as well as the
    // shade.
    panel->GetComponentInChildren<engine::ui::Text>()->SetRaycastTarget(false);
    panel->SetActive(false);
    // The controller sits on the outer panel, which is left active; only the inner panel it points
    // to is switched off.
    waiting->AddComponent<WaitingPanelController>()->PanelWaiting = panel;
    owner.AddComponent<QualityManager>();
}

void BuildQualitySettings(engine::Scene& scene, GameObject& settings) {
    struct Choice {
        const char* name;
        const char* label;
        QualityLvls level;
    };
    const Choice choices[] = {{"QualityLow", "低", QualityLvls::Low},
                              {"QualityMid", "中", QualityLvls::Mid},
                              {"QualityHigh", "高", QualityLvls::High},
                              {"QualityUltra", "极高", QualityLvls::Ultra}};
    // Four holders 240 wide at a step of 260 leave gaps of 20 and centre the row on zero: x is
    // -390, -130, 130 and 390.
    float x = -390.0f;
    for (const Choice& choice : choices) {
        // Built hidden, so that the button wakes with its level set.
        GameObject* holder =
            content::ui::Panel(scene, choice.name, &settings, {x, 200.0f}, {240.0f, 80.0f});
        holder->SetActive(false);
        auto* quality = holder->AddComponent<QualityButton>();
        quality->QualityLvl = choice.level;
        quality->ApplyNow = true;
        engine::ui::Button* button = content::ui::Button(scene, "Button", holder, choice.label,
                                                         {0.0f, 0.0f}, quality, "SetQualityLvl");
        GameObject* on = content::ui::Panel(scene, "On", holder, {0.0f, -50.0f}, {240.0f, 8.0f});
        on->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.2f, 0.8f, 0.3f, 1.0f));
        GameObject* off = content::ui::Panel(scene, "Off", holder, {0.0f, -50.0f}, {240.0f, 8.0f});
        off->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
        quality->OnStateObject = on;
        quality->OffStateObject = off;
        (void)button;
        holder->SetActive(true);
        x += 260.0f;
    }

    GameObject* holder =
        content::ui::Panel(scene, "FarClip", &settings, {0.0f, 60.0f}, {600.0f, 40.0f});
    // Inactive for the same reason as the buttons: ApplyNow and the listener must be in place
    // before the slider's components wake.
    holder->SetActive(false);
    GameObject* bar = content::ui::Panel(scene, "Slider", holder, {0.0f, 0.0f}, {600.0f, 30.0f});
    bar->AddComponent<engine::ui::Image>();
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    GameObject* fill = content::ui::Panel(scene, "Fill", bar, {0.0f, 0.0f}, {0.0f, 0.0f});
    fill->AddComponent<engine::ui::Image>();
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    auto* far = holder->AddComponent<QualitySlider>();
    far->ApplyNow = false;
    slider->onValueChanged.AddPersistentListener(far, "ChangeValue");
    holder->SetActive(true);
}

} // namespace content::scenes
