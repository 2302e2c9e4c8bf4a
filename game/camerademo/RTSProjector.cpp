/*
 * Shows a marker above a point and animates it through the projector's field of view. Project
 * places, colours and enables it and starts the timer, which Update then runs down. Without a
 * Projector component these calls do nothing.
 */
#include "game/camerademo/RTSProjector.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/time/Time.h"

engine::Ptr<RTSProjector> RTSProjector::instance;

RTSProjector* RTSProjector::Instance() {
    return instance.get();
}

void RTSProjector::Awake() {
    instance = this;
    projector = GetComponent<engine::Projector>();
}

void RTSProjector::Project(const engine::Vector3& pos, const engine::Color& color) {
    if (!projector) {
        return;
    }
    if (projector->material()) {
        projector->material()->SetColor(color);
    }
    projector->SetEnabled(true);
    projector->SetFieldOfView(FovMax);
    timeout = AnimTimeout;
    transform()->SetPosition(pos + engine::Vector3::up * Distance);
}

void RTSProjector::Update() {
    if (!projector) {
        return;
    }
    timeout -= engine::Time::deltaTime();
    if (timeout > 0.0f && AnimTimeout > 0.0f) {
        // `p` falls from 1 to 0 and `q` runs from 0.5 to 0 twice, which makes two pulses. With the
        // default angles p = 1 gives 30 degrees, 0.75 gives 20, just above 0.5 nearly 10, and 0.5
        // starts again at 30.
        const float p = timeout / AnimTimeout;
        const float q = p > 0.5f ? p - 0.5f : p;
        projector->SetFieldOfView(FovMin + 2.0f * q * (FovMax - FovMin));
    } else {
        // Once the time is up the marker rests at full size and stays enabled until Disable is
        // called.
        projector->SetFieldOfView(FovMax);
    }
}

void RTSProjector::Enable() {
    if (projector) {
        projector->SetEnabled(true);
    }
}

void RTSProjector::Disable() {
    if (projector) {
        projector->SetEnabled(false);
    }
}
