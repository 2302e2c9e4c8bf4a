#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

namespace engine {
class Collider;
}

namespace Game::Mission {

// A trigger the player walks into: once (its collider then off) or every time. Reset rearms
// it 5 s later.
class TriggerPoint : public engine::Component {
public:
    static constexpr float ResetDelay = 5.0f;

    // The delayed rearm by name: "OnReset".
    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    void Reset();
    void OnReset();

    [[nodiscard]] bool Triggered() const { return triggered; }

    bool m_Once = true;
    engine::Delegate<void()> m_OnCharacterEnter;
    engine::Delegate<void()> m_OnTriggerReset;
    engine::Ptr<engine::Collider> m_Collider;

private:
    bool triggered = false;
};

} // namespace Game::Mission
