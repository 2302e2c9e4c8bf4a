#pragma once

#include "engine/core/Reflection.h"

namespace Game::GlobalComponent::Qwest {

// The kinds of quest items a collect task drops and counts.
enum class QwestPickupType {
    Phone = 0,
    Drug = 1,
    Alcohol = 2,
    Ball = 3,
    Book = 4,
    CameraItem = 5,
    Case = 6,
    Cigars = 7,
    CrossItem = 8,
    DocumentsFolder = 9,
    Dynamics = 10,
    FlashCard = 11,
    Hamster = 12,
    KeyCard = 13,
    Nipple = 14,
    Note_book = 15,
    Paper = 16,
};

void Reflect(engine::TypeBuilder<QwestPickupType>& type);

} // namespace Game::GlobalComponent::Qwest
