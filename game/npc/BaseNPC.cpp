#include "game/npc/BaseNPC.h"

#include "game/npc/BaseControllerNPC.h"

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
