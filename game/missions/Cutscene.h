#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <string>

namespace Game::GlobalComponent {

class CutsceneManager;

// One action of a cutscene frame; the frame starts it and ends it, and an action that ends
// by itself asks the manager to check its frame.
class Cutscene : public engine::Component {
public:
    virtual void Init(CutsceneManager* manager);
    virtual void StartScene();
    virtual void EndScene(bool isCheck);

    std::string Name;
    bool IsMainAction = false;
    bool IsPlaying = false;
    engine::Ptr<CutsceneManager> mainManager;

protected:
    Cutscene() = default;
    Cutscene(const Cutscene&) = default;
};

} // namespace Game::GlobalComponent
