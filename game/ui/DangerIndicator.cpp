#include "game/ui/DangerIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

DangerIndicator* DangerIndicator::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<DangerIndicator>();
    }
    return instance.get();
}

void DangerIndicator::Awake() {
    instance = this;
}

void DangerIndicator::Activate(const std::string& message) {
    if (active) {
        return;
    }
    active = true;
    if (Message) {
        Message->SetText(message);
    }
    if (Panel) {
        Panel->SetActive(true);
    }
}

void DangerIndicator::Deactivate() {
    if (!active) {
        return;
    }
    active = false;
    if (Panel) {
        Panel->SetActive(false);
    }
}
