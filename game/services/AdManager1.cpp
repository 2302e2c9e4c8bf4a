#include "game/services/AdManager1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/AndroidTool.h"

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
    table.Add("ShowYuanSheng", &AdManager1::ShowYuanSheng);
}

void AdManager1::InitData() {
    if (!isInit) {
        isInit = true;
        if (!ShieldAddress) {
            InvokeRepeating("ShowYuanSheng", 30.0f, 30.0f);
        }
    }
    ++regionChecksStarted;
    StartRoutine(RegionCheck());
}

void AdManager1::ShowYuanSheng() {
    AndroidTool::single().ChaPing(1.0f);
}

engine::Routine AdManager1::RegionCheck() {
    co_return;
}
