#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"

#include <string>
#include <string_view>

namespace Tarvik::Top::Common::PrivacyPolicy {

// The common privacy-policy screen. Consent is asked in the first scene, so on creation it
// goes straight on to the main scene.
class PrivacyPolicyManager : public engine::Component {
public:
    // Integer preferences read as flags (1 = true; a missing key reads as false).
    class PrivacyPolicyPrefs {
    public:
        static void SetBool(std::string_view key, bool state);
        [[nodiscard]] static bool GetBool(std::string_view key);
    };

    void AcceptButtonClicked();
    void ShowPrivatePolicyClicked();
    // Sends the game to the background on newer Android versions, else quits.
    void CloseButtonClicked();
    void LoadMainScene();

    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;

    std::string privacyPolicyAcceptedKey = "PrivacyPolicyAcceptedKey";
    std::string mainSceneName = "Menu";
    // Set by the scene from the game's settings.
    std::string policyLink;
};

} // namespace Tarvik::Top::Common::PrivacyPolicy
