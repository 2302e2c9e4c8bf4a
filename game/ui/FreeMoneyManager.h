#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/core/SlowUpdateProc.h"

#include <memory>

namespace engine {
class GameObject;
}

// Next to a free-money button: a click asks the help offers for free money (or gems).
class FreeMoneyManager : public engine::Component {
public:
    static constexpr float SlowUpdateTime = 1.0f;

    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void FixedUpdate() override;
    // Offers FreeGems when ByGems, else FreeMoney, without callback.
    virtual void ButtonClick();
    virtual void SlowUpdate() {}

    // The help offers' cooldown.
    [[nodiscard]] static float UpdateTime();

    bool ByGems = false;
    engine::Ptr<engine::GameObject> MoneyButton;

protected:
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
};
