#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class RectTransform;
class Sprite;
} // namespace engine
namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

// The single modal yes/no dialog of a scene. While it is up the game is paused; on closing it
// resumes only a pause it made itself.
class UniversalYesNoPanel : public engine::Component {
public:
    // The stored dialog; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static UniversalYesNoPanel* Instance();

    // Whether the player exists and is dead; the player side (above this folder) installs it.
    // A dead player's answers are "watch an ad" and "pay".
    static inline std::function<bool()> PlayerIsDead;

    // The buttons' handlers by name: "YesClick", "NoClick", "HidePanel".
    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;

    // Shows the dialog (the header only when one is given); Yes is not interactable when
    // disableYesBitton. Pauses a running game. A second offer while it is up replaces the
    // texts and answers and keeps the first call's pause.
    void DisplayOffer(const std::string& header, const std::string& message,
                      std::function<void()> onYesAction, std::function<void()> onNoAction,
                      bool disableYesBitton);
    // No header, no "no" answer, Yes enabled.
    void DisplayOffer(const std::string& message, std::function<void()> onYesAction);

    // Run the answer, then hide.
    void YesClick();
    void NoClick();
    // Resumes the game when this dialog paused it, hides the body, forgets both answers.
    void HidePanel();
    [[nodiscard]] bool IsShown() const { return shown; }

    engine::Ptr<engine::RectTransform> Content;
    engine::Ptr<engine::RectTransform> HeaderContent;
    engine::Ptr<engine::ui::Text> HeaderText;
    engine::Ptr<engine::ui::Text> MessageText;
    engine::Ptr<engine::ui::Button> YesButton;
    engine::Ptr<engine::ui::Button> NoButton;
    std::shared_ptr<engine::Sprite> yesSprite;
    std::shared_ptr<engine::Sprite> noSprite;
    std::shared_ptr<engine::Sprite> ShowAdsSprite;
    std::shared_ptr<engine::Sprite> LoseMoneySprite;

    std::function<void()> currentYesAction;
    std::function<void()> currentNoAction;
    // This dialog paused the game.
    bool timeWasFrozen = false;

private:
    void Answer(std::function<void()>& action);

    bool shown = false;
    // Counts the offers, so that an answer that makes a new one leaves it up.
    int offers = 0;
    static inline engine::Ptr<UniversalYesNoPanel> instance;
};
