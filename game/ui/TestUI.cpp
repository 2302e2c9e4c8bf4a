/*
 * Three named toggles switch the work of Update, which posts messages on a countdown and turns two
 * elements.
 */
#include "game/ui/TestUI.h"

#include "engine/math/Vector3.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/InGameLogManager.h"

void TestUI::RegisterMethods(engine::MethodTable& table) {
    table.Add("Work", &TestUI::Work);
    table.Add("Rotate", &TestUI::Rotate);
    table.Add("RotateCanvas", &TestUI::RotateCanvas);
}

void TestUI::Update() {
    if (work && timer <= 0.0f) {
        if (InGameLogManager* messages = InGameLogManager::InstanceOrNull()) {
            messages->RegisterNewMessage(MessageType::Gems, "geeeeems");
        }
        timer = MessagePeriod;
    } else {
        // The countdown also runs while work is off, so switching it on after a second or more
        // posts at the next update.
        timer -= engine::Time::deltaTime();
    }
    // The step is per frame, not per second: 15 degrees make a full turn in 24 frames.
    if (rotate && UIObject) {
        UIObject->Rotate(engine::Vector3(0.0f, 0.0f, UIObjectDegreesPerFrame));
    }
    if (rotateCanvas && UIObjectOnCanvas) {
        UIObjectOnCanvas->Rotate(engine::Vector3(0.0f, 0.0f, CanvasObjectDegreesPerFrame));
    }
}
