/*
 * Decides whether the privacy panel comes up in the menu and undoes its side effects after the
 * answer. Awake hides the panel, Start reads two profile flags and either shows it or switches the
 * whole object off, and Confirm stores the answer and leaves the rest to a routine. The mute is
 * global state in SoundManager, not part of this object, so it has to be lifted explicitly.
 */
#include "game/flow/PrivacyViewController.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/BaseProfile.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemSettingsList.h"
#include "game/ui/BackButton.h"

#include <string>

void PrivacyViewController::RegisterMethods(engine::MethodTable& table) {
    table.Add("ShowPanel", &PrivacyViewController::ShowPanel);
    table.Add("Confirm", &PrivacyViewController::Confirm);
    table.Add("OpenLink", &PrivacyViewController::OpenLink);
    table.Add("MuteMusic", &PrivacyViewController::MuteMusic);
    table.Add("UnmuteMusic", &PrivacyViewController::UnmuteMusic);
}

void PrivacyViewController::Awake() {
    ShowPanel(false);
}

// Hides through alpha and the input flags instead of SetActive, so the object stays active:
// Confirm hides the panel first and then still starts a routine on it.
void PrivacyViewController::ShowPanel(bool value) {
    if (!m_CanvasGroup) {
        return;
    }
    m_CanvasGroup->SetAlpha(value ? 1.0f : 0.0f);
    m_CanvasGroup->SetInteractable(value);
    m_CanvasGroup->SetBlocksRaycasts(value);
}

void PrivacyViewController::Start() {
    const std::string performanceDetected(
        engine::EnumName(Game::GlobalComponent::SystemSettingsList::PerformanceDetected));
    const bool deviceTested = BaseProfile::ResolveValue<bool>(performanceDetected, false);
    const bool confirmed = BaseProfile::ResolveValue<bool>(ConfirmedKey, false);
    // An untested device gets no panel yet. Nothing is stored in that case, so a later start can
    // still show it.
    if (!confirmed && deviceTested) {
        MuteMusic();
        ShowPanel(true);
        BackButton::ChangeBackButtonsStatus(false);
        return;
    }
    gameObject()->SetActive(false);
}

void PrivacyViewController::Confirm() {
    // Stored before the sound and the wait, so leaving the menu during them does not lose the
    // answer.
    BaseProfile::StoreValue(true, ConfirmedKey);
    ShowPanel(false);
    StartRoutine(BehaviorOnAccept());
}

engine::Routine PrivacyViewController::BehaviorOnAccept() {
    SoundManager::PlaySoundAtPosition(m_AcceptSound, transform()->position(),
                                      SoundManager::SoundType::Sound);
    // Waits in real time, so a stopped game clock does not hold it up; without a sound the wait is
    // 0 seconds. The object is switched off only after it.
    co_await engine::WaitForSecondsRealtime(m_AcceptSound ? m_AcceptSound->length() : 0.0f);
    UnmuteMusic();
    gameObject()->SetActive(false);
    BackButton::ChangeBackButtonsStatus(true);
}

void PrivacyViewController::OpenLink() {
    engine::Platform::OpenURL(m_Link);
}

void PrivacyViewController::MuteMusic() {
    SoundManager::SetMusicMuted(true);
}

void PrivacyViewController::UnmuteMusic() {
    SoundManager::SetMusicMuted(false);
}

void PrivacyViewController::OnDestroy() {
    StopAllRoutines();
    // Covers a menu left while the panel is still up or the accept sound is playing; otherwise the
    // music would stay muted in the next scene.
    if (SoundManager::MusicMuted()) {
        UnmuteMusic();
    }
}
