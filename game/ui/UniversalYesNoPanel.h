#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

// The yes/no dialog. For now the offer and its two answers; each answer hides the panel and
// runs its callback.
class UniversalYesNoPanel : public engine::Component {
public:
    // The stored dialog; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static UniversalYesNoPanel* Instance();

    // The buttons' handlers by name: "Yes", "No".
    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;

    // Shows the dialog with the texts (the yes button hidden when disableYesBitton) and pauses
    // the game when it is not paused.
    void DisplayOffer(const std::string& header, const std::string& message,
                      std::function<void()> onYesAction, std::function<void()> onNoAction,
                      bool disableYesBitton);
    void Yes();
    void No();
    [[nodiscard]] bool IsShown() const { return shown; }

    engine::Ptr<engine::GameObject> Panel;
    engine::Ptr<engine::ui::Text> Header;
    engine::Ptr<engine::ui::Text> Message;
    engine::Ptr<engine::GameObject> YesButton;

private:
    void Answer(std::function<void()>& action);

    bool shown = false;
    std::function<void()> onYes;
    std::function<void()> onNo;
    static inline engine::Ptr<UniversalYesNoPanel> instance;
};
