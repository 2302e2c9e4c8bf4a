/*
 * Handles the buttons of the policy screen and the step on to the main scene. Awake and the accept
 * button both end in LoadMainScene, but only the button writes the accepted flag, and Awake goes
 * on without reading it.
 */
#include "game/flow/PrivacyPolicyManager.h"

#include "engine/platform/AndroidJavaClass.h"
#include "engine/platform/AndroidJavaObject.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"

namespace Tarvik::Top::Common::PrivacyPolicy {

namespace {
// The engine's player class on the Android side, which holds the current activity.
constexpr const char* PlayerClass = "com.robotcity.engine.GamePlayer";
// Android 8.0 and later keep a task sent to the back instead of being quit.
constexpr int LastApiLevelThatQuits = 25;
} // namespace

void PrivacyPolicyManager::PrivacyPolicyPrefs::SetBool(std::string_view key, bool state) {
    engine::PlayerPrefs::SetInt(key, state ? 1 : 0);
}

// Only exactly 1 reads as true: a stored 2 gives false, and so does a missing key through the
// default 0.
bool PrivacyPolicyManager::PrivacyPolicyPrefs::GetBool(std::string_view key) {
    return engine::PlayerPrefs::GetInt(key, 0) == 1;
}

void PrivacyPolicyManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("AcceptButtonClicked", &PrivacyPolicyManager::AcceptButtonClicked);
    table.Add("ShowPrivatePolicyClicked", &PrivacyPolicyManager::ShowPrivatePolicyClicked);
    table.Add("CloseButtonClicked", &PrivacyPolicyManager::CloseButtonClicked);
    table.Add("LoadMainScene", &PrivacyPolicyManager::LoadMainScene);
}

void PrivacyPolicyManager::Awake() {
    LoadMainScene();
}

// The flag is saved before the scene load, so the consent is already stored when this screen goes
// away.
void PrivacyPolicyManager::AcceptButtonClicked() {
    engine::PlayerPrefs::SetInt(privacyPolicyAcceptedKey, 1);
    engine::PlayerPrefs::Save();
    LoadMainScene();
}

void PrivacyPolicyManager::ShowPrivatePolicyClicked() {
    engine::Platform::OpenURL(policyLink);
}

void PrivacyPolicyManager::CloseButtonClicked() {
    // The limit itself still quits: level 25 falls through to Quit, while 26 moves the task to the
    // back and returns with the game still running.
    const int apiLevel =
        engine::AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT");
    if (apiLevel > LastApiLevelThatQuits) {
        // The argument true lets the call work even when the activity is not the root of its task.
        engine::AndroidJavaClass(PlayerClass)
            .GetStatic<engine::AndroidJavaObject>("currentActivity")
            .Call("moveTaskToBack", true);
        return;
    }
    engine::Application::Quit();
}

void PrivacyPolicyManager::LoadMainScene() {
    engine::SceneManager::LoadScene(mainSceneName);
}

} // namespace Tarvik::Top::Common::PrivacyPolicy
