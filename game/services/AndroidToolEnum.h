#pragma once

#include "engine/core/Reflection.h"

// What a rewarded video pays for; the activity answers with the number it was asked with.
enum class AndroidToolEnum {
    None = 0,
    VideoClick = 1,
    whosyourdaddy = 2,
    KillAll = 3,
    TP = 4,
    NBWeapon = 5,
    Respawn = 6
};

inline void Reflect(engine::TypeBuilder<AndroidToolEnum>& type) {
    type.Name("AndroidToolEnum")
        .Value("None", AndroidToolEnum::None)
        .Value("VideoClick", AndroidToolEnum::VideoClick)
        .Value("whosyourdaddy", AndroidToolEnum::whosyourdaddy)
        .Value("KillAll", AndroidToolEnum::KillAll)
        .Value("TP", AndroidToolEnum::TP)
        .Value("NBWeapon", AndroidToolEnum::NBWeapon)
        .Value("Respawn", AndroidToolEnum::Respawn);
}
