/*
 * Runs the region check and, once allowed, the repeating interstitial of one persistent object.
 */
#include "game/services/AdManager1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AndroidTool.h"
#include "game/services/RegionCheck.h"

engine::Ptr<AdManager1> AdManager1::_instance;

AdManager1& AdManager1::instance() {
    if (!_instance) {
        engine::GameObject* object = engine::GameObject::Create("AdManager1");
        engine::Object::DontDestroyOnLoad(object);
        _instance = object->AddComponent<AdManager1>();
    }
    return *_instance;
}

void AdManager1::RegisterMethods(engine::MethodTable& table) {
    // InvokeRepeating finds the method by this string, so the two must match.
    table.Add("ShowYuanSheng", &AdManager1::ShowYuanSheng);
}

void AdManager1::Awake() {
    PinBiAddress = RegionCheck::settings.consentShieldCities;
}

void AdManager1::InitData() {
    ++regionChecksStarted;
    StartRoutine(RegionCheck::Run(ShieldAddress, GetjsonText, PinBiAddress));
    // isInit keeps a later call from stacking a second repeat; the first interstitial comes 30 s
    // after scheduling, not at once.
    if (!isInit && !ShieldAddress) {
        isInit = true;
        InvokeRepeating("ShowYuanSheng", 30.0f, 30.0f);
    }
}

void AdManager1::ShowYuanSheng() {
    engine::Log::Info("执行");
    AndroidTool::single().ChaPing(1.0f);
}
