#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/input/KeyCode.h"

namespace Game::Character::Utils {

// Hides and shows the mouse cursor for the kit's demo scenes.
class CursorLocking : public engine::Component {
public:
    bool LockCursor = false;
    engine::KeyCode LockKey = engine::KeyCode::None;
    engine::KeyCode UnlockKey = engine::KeyCode::None;
    // Read by the input presets; nothing sets it.
    static inline bool IsLocked = false;

    static void Lock();
    static void Unlock();

    void Awake() override;
    void Update() override;

private:
    static engine::Ptr<CursorLocking> instance;
};

} // namespace Game::Character::Utils
