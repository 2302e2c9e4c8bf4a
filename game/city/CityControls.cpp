/*
 * Activates the assigned city object on Awake, if there is one.
 */
#include "game/city/CityControls.h"

#include "engine/core/GameObject.h"

void CityControls::Awake() {
    if (City) {
        City->SetActive(true);
    }
}
