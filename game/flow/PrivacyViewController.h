#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class CanvasGroup;
} // namespace engine

// The menu's privacy panel: shown once, after the device test, until the player confirms
// it; the music is muted and the back buttons held while it is up.
class PrivacyViewController : public engine::Component {
public:
    static constexpr const char* ConfirmedKey = "PPConfirmed";

    void ShowPanel(bool value);
    void Confirm();
    void OpenLink();
    void MuteMusic();
    void UnmuteMusic();

    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Set by the scene from the game's settings.
    std::string m_Link;
    engine::Ptr<engine::CanvasGroup> m_CanvasGroup;
    std::shared_ptr<engine::AudioClip> m_AcceptSound;

private:
    engine::Routine BehaviorOnAccept();
};
