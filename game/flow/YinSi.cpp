/*
 * Runs the consent step and keeps the region check back until consent is there. Awake reads the
 * stored flag: if it is 1, it goes through Accept itself; if not, it marks the check as waiting,
 * and a later Accept releases it.
 */
#include "game/flow/YinSi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/services/AdManager.h"
#include "game/services/AdManager1.h"

void YinSi::RegisterMethods(engine::MethodTable& table) {
    table.Add("Accept", &YinSi::Accept);
    table.Add("Refuse", &YinSi::Refuse);
    table.Add("Next", &YinSi::Next);
}

void YinSi::Awake() {
    const bool accepted = engine::PlayerPrefs::GetInt(AcceptedKey, 0) == 1;
    if (accepted) {
        Accept();
    }
    // The region-check object is made now; it persists across loads.
    (void)AdManager1::instance();
    if (accepted) {
        StartRegionCheck();
    } else {
        regionCheckWaitsForConsent_ = true;
    }
}

void YinSi::Start() {
    if (!regionCheckWaitsForConsent_) {
        StartRegionCheck();
    }
}

void YinSi::Accept() {
    engine::PlayerPrefs::SetInt(AcceptedKey, 1);
    // Flushed at once, so a crash right after never asks for consent again.
    engine::PlayerPrefs::Save();
    // GetChild(1) needs at least two children, hence the count check.
    if (transform()->childCount() > 1) {
        transform()->GetChild(1)->gameObject()->SetActive(false);
    }
    // The method is given by name, so the string must match the one in RegisterMethods.
    Invoke("Next", 2.0f);
    // Still false when Awake calls Accept for a stored consent. Clearing it first means a second
    // press does not start the check again from here.
    if (regionCheckWaitsForConsent_) {
        regionCheckWaitsForConsent_ = false;
        StartRegionCheck();
    }
}

void YinSi::Refuse() {
    AdManager::Quit();
}

void YinSi::Next() {
    engine::SceneManager::LoadScene(1);
}

void YinSi::StartRegionCheck() {
    AdManager1::instance().InitData();
}
