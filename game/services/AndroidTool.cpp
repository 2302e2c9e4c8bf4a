#include "game/services/AndroidTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

engine::Ptr<AndroidTool> AndroidTool::_single;

AndroidTool& AndroidTool::single() {
    if (!_single) {
        engine::GameObject* object = engine::GameObject::Create(objName);
        engine::Object::DontDestroyOnLoad(object);
        _single = object->AddComponent<AndroidTool>();
    }
    return *_single;
}

void AndroidTool::RegisterMethods(engine::MethodTable& table) {
    table.Add("Native", &AndroidTool::Native);
}

void AndroidTool::ChaPing(float delay) {
    Invoke("Native", delay);
}

void AndroidTool::Native() {
    // The activity call ("ChaPing") comes with the platform bridge.
    engine::Log::Info("插屏广告");
}
