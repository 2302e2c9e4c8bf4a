#include "game/services/CheckTouch.h"

#include "engine/core/GameObject.h"

engine::Ptr<CheckTouch> CheckTouch::_instance;

void CheckTouch::Show(std::function<void()> action) {
    if (!_instance) {
        engine::GameObject* object = engine::GameObject::Create("ChestTouch");
        engine::Object::DontDestroyOnLoad(object);
        _instance = object->AddComponent<CheckTouch>();
    }
    CheckTouch& screen = *_instance;
    screen.action = std::move(action);
    screen.isGet = false;
    screen.isAd = false;
    screen.gameObject()->SetActive(true);
}

void CheckTouch::Close() {
    // Taken first: the action may show the screen again with a new one.
    std::function<void()> run = std::move(action);
    action = nullptr;
    if (run) {
        run();
    }
    gameObject()->SetActive(false);
}

bool CheckTouch::Shown() const {
    return gameObject()->activeInHierarchy();
}

void CheckTouch::Start() {
    _instance = this;
}
