/*
 * Announces the amount, gives the player that much stamina and lets the base class finish the
 * pickup.
 */
#include "game/quests/EnergyPickup.h"

#include "game/quests/QwestHooks.h"

#include <sstream>

void EnergyPickup::TakePickUp() {
    std::ostringstream text;
    text << enegryCountInPickUp; // shortest form: 35, 12.5
    Message(MessageType::Enegry, text.str());
    QwestHooks::Get().AddPlayerStamina(enegryCountInPickUp);
    PickUp::TakePickUp();
}
