/*
 * Picks a list entry by random index, checking for emptiness first.
 */
#include "game/city/CarList.h"

#include "engine/core/Random.h"

engine::Ptr<DrivableVehicle> CarList::GetRandomVehicle() const {
    if (Count() == 0) {
        return nullptr;
    }
    return (*this)[engine::Random::Range(0, Count())];
}
