#pragma once

#include "engine/core/Component.h"

// Wipes the whole preference store: progress, device settings and raw preferences.
class ClearPrefsButton : public engine::Component {
public:
    void Click();
};
