#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/core/LevelInfo.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

// One button of the level screen: its number, the stars earned, and a click that hands the
// level to the screen.
class LevelButtonController : public engine::Component {
public:
    using LevelSelected = std::function<void(int level)>;

    static void RegisterMethods(engine::MethodTable& table);

    // An open level shows as many stars as stored (at most all of them); a closed one is not
    // interactable. The label is the level's number.
    void Init(LevelSelected levelSelected, const LevelInfo& levelInfo, int level);
    void SelectLevel();

    [[nodiscard]] int Level() const { return _level; }

    std::vector<engine::Ptr<engine::GameObject>> Stars;
    engine::Ptr<engine::ui::Text> LevelText;
    engine::Ptr<engine::ui::Button> Button;

private:
    LevelSelected _levelSelected;
    int _level = 0;
    LevelInfo _levelInfo;
};
