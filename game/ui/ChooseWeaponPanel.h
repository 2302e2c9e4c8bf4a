#pragma once

#include "engine/core/Component.h"

// The weapon-choice panel of the game screen: shown over a paused game, hidden as it resumes.
class ChooseWeaponPanel : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);

    void OpenPanel();
    void ClosePanel();
};
