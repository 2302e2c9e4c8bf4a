#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
namespace ui {
class Text;
} // namespace ui
} // namespace engine

class RadioManager;

// The scrolling credits: rows made from a template rise from the start mark and fade out
// over the time they need to reach the end mark. The music tracks are listed after the
// scene's lines.
class CreditsManager : public engine::Component {
public:
    static constexpr float WaitTimeAfterFinishedLines = 3.0f;

    std::vector<std::string> CreditsLines;
    // Units per frame.
    float ScrollSpeed = 2.0f;
    engine::Ptr<engine::RectTransform> TextSample;
    engine::Ptr<engine::RectTransform> StartTextPosition;
    engine::Ptr<engine::RectTransform> EndTextPosition;
    engine::Ptr<engine::GameObject> CreditsPanel;
    // Optional: its stations' tracks are listed too.
    engine::Ptr<RadioManager> RadioManagerPrefub;
    // The archive the tracks come from (configuration).
    std::string MusicArchiveUrl;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    [[nodiscard]] float TextLifeTime() const { return textLifeTime; }
    [[nodiscard]] int RowCount() const { return static_cast<int>(initedTexts.size()); }
    [[nodiscard]] float WaitTimer() const { return waitTimer; }

private:
    void AddMusicLines();
    void CreateRow(const std::string& line);

    float textLifeTime = 0.0f;
    engine::Ptr<engine::RectTransform> lastInitedText;
    int currentLineIndex = 0;
    float waitTimer = 0.0f;
    // The rows in creation order, with their creation time.
    std::vector<std::pair<engine::Ptr<engine::ui::Text>, float>> initedTexts;
};
