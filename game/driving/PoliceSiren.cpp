#include "game/driving/PoliceSiren.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/vehicles/DummyDriver.h"

void PoliceSiren::Awake() {
    slowUpdateProc.emplace(
        [this] {
            activeRedLight = !activeRedLight;
            ShowLights();
        },
        ChangeLightTime);
}

void PoliceSiren::Init() {
    if (engine::AudioSource* source = SirenAudioSource.get(); source != nullptr && SirenSound) {
        source->SetClip(SirenSound);
    }
    StartRoutine(DelayedDriverLookUp());
}

engine::Routine PoliceSiren::DelayedDriverLookUp() {
    co_await engine::WaitForSeconds(DriverLookUpDelay);
    InitDummyDriver();
}

void PoliceSiren::InitDummyDriver() {
    currentDummyDriver = GetComponentInChildren<::DummyDriver>();
    ::DummyDriver* driver = currentDummyDriver.get();
    if (driver == nullptr || !driver->HaveDriver() || !driver->InVehicle) {
        currentDummyDriver = nullptr;
        return;
    }
    exitToken = driver->DummyExitEvent.Add(this, [this] { DeInit(); });
    working = true;
    ShowLights();
    StartRoutine(MiniMapMarkerChange());
}

void PoliceSiren::FixedUpdate() {
    if (!working) {
        return;
    }
    // Dark as soon as the officer leaves the seat, however he leaves it (thrown out, pulled
    // out, getting out): not flashing on for a car nobody sits in.
    const ::DummyDriver* driver = currentDummyDriver.get();
    if (driver == nullptr || !driver->InVehicle) {
        DeInit();
        return;
    }
    if (slowUpdateProc) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

engine::Routine PoliceSiren::MiniMapMarkerChange() {
    while (working) {
        activeRedMark = !activeRedMark;
        ShowMarks();
        for (int frame = 0; frame < ChangeMarkerWaitingFrame; ++frame) {
            co_await engine::WaitForEndOfFrame();
        }
    }
}

void PoliceSiren::ShowLights() {
    if (RedLight) {
        RedLight->SetActive(activeRedLight);
    }
    if (BlueLight) {
        BlueLight->SetActive(!activeRedLight);
    }
}

void PoliceSiren::ShowMarks() {
    if (RedMark) {
        RedMark->SetActive(activeRedMark);
    }
    if (BlueMark) {
        BlueMark->SetActive(!activeRedMark);
    }
}

void PoliceSiren::DeInit() {
    if (engine::AudioSource* source = SirenAudioSource.get()) {
        source->Stop();
        source->SetClip(nullptr);
    }
    for (const auto& part : {BlueLight, RedLight, BlueMark, RedMark}) {
        if (part) {
            part->SetActive(false);
        }
    }
    // A driver still seated goes back to its pool with the car: the next car it sits in
    // must not darken this one.
    if (::DummyDriver* driver = currentDummyDriver.get()) {
        driver->DummyExitEvent.Remove(exitToken);
    }
    currentDummyDriver = nullptr;
    working = false;
}
