/*
 * Gives reflection a text name for each kind of quest item. The list is written by hand, so a new
 * enumerator needs its own entry here as well.
 */
#include "game/quests/QwestPickupType.h"

namespace Game::GlobalComponent::Qwest {

void Reflect(engine::TypeBuilder<QwestPickupType>& type) {
    // The strings are independent of the enumerators: renaming an enumerator does not change its
    // registered name, and editing a string changes the name reflection sees. "Note_book" keeps
    // its underscore in both.
    type.Name("Game.GlobalComponent.Qwest.QwestPickupType")
        .Value("Phone", QwestPickupType::Phone)
        .Value("Drug", QwestPickupType::Drug)
        .Value("Alcohol", QwestPickupType::Alcohol)
        .Value("Ball", QwestPickupType::Ball)
        .Value("Book", QwestPickupType::Book)
        .Value("CameraItem", QwestPickupType::CameraItem)
        .Value("Case", QwestPickupType::Case)
        .Value("Cigars", QwestPickupType::Cigars)
        .Value("CrossItem", QwestPickupType::CrossItem)
        .Value("DocumentsFolder", QwestPickupType::DocumentsFolder)
        .Value("Dynamics", QwestPickupType::Dynamics)
        .Value("FlashCard", QwestPickupType::FlashCard)
        .Value("Hamster", QwestPickupType::Hamster)
        .Value("KeyCard", QwestPickupType::KeyCard)
        .Value("Nipple", QwestPickupType::Nipple)
        .Value("Note_book", QwestPickupType::Note_book)
        .Value("Paper", QwestPickupType::Paper);
}

} // namespace Game::GlobalComponent::Qwest
