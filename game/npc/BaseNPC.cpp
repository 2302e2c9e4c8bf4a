#include "game/npc/BaseNPC.h"

#include "game/npc/BaseControllerNPC.h"
#include "game/npc/SmartHumanoidController.h"

void BaseNPC::ChangeController(NPCControllerType newControllerType,
                               BaseControllerNPC*& controller) {
    controller = nullptr;
    for (BaseControllerNPC* brain : GetComponentsInChildren<BaseControllerNPC>(true)) {
        if (brain->ControllerType == newControllerType) {
            controller = brain;
            break;
        }
    }
    if (controller == nullptr) {
        return;
    }
    if (BaseControllerNPC* current = currentNpcController.get();
        current != nullptr && current != controller) {
        current->DeInit();
        current->SetEnabled(false);
    }
    controller->SetEnabled(true);
    controller->Init(this);
    currentNpcController = controller;
    CurrentControllerType = newControllerType;
}

void BaseNPC::OnAlarm(Game::Character::CharacterController::HitEntity* disturber) {
    BaseControllerNPC* controller = nullptr;
    ChangeController(NPCControllerType::Smart, controller);
    if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) {
        smart->AddTarget(disturber, false);
        smart->InitBackToDummyLogic();
    }
}
