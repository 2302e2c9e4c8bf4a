#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"

// The weapon-choice panel of the game screen: shown over a paused game, hidden as it resumes;
// never while the player drives.
class ChooseWeaponPanel : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);

    // Nothing while the player is in a vehicle; else shows the panel and pauses through the
    // game screen (which may ask for an interstitial).
    void OpenPanel();
    void ClosePanel();
};
