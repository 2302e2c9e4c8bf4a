/*
 * Gives the reflection system a text name for each label, in the numeric order of the enum from
 * Disabled at 0 to Vehicles at 19. The names repeat the enumerators letter for letter,
 * "Achievments" included.
 */
#include "game/services/EventsLabels.h"

void Reflect(engine::TypeBuilder<EventsLabels>& type) {
    // The list is kept by hand: a label added to the enum needs its own Value entry here, or it
    // has no registered name.
    type.Name("EventsLabels")
        .Value("Disabled", EventsLabels::Disabled)
        .Value("GamePlayed20sec", EventsLabels::GamePlayed20sec)
        .Value("MoneyEarned", EventsLabels::MoneyEarned)
        .Value("MoneySpent", EventsLabels::MoneySpent)
        .Value("TotalTimeInGame", EventsLabels::TotalTimeInGame)
        .Value("ExitToMenu", EventsLabels::ExitToMenu)
        .Value("Settings", EventsLabels::Settings)
        .Value("Quests", EventsLabels::Quests)
        .Value("Upgrades", EventsLabels::Upgrades)
        .Value("Achievments", EventsLabels::Achievments)
        .Value("Shop", EventsLabels::Shop)
        .Value("BackToGame", EventsLabels::BackToGame)
        .Value("InAppGems", EventsLabels::InAppGems)
        .Value("Weapon", EventsLabels::Weapon)
        .Value("Skins", EventsLabels::Skins)
        .Value("Bonuses", EventsLabels::Bonuses)
        .Value("Money", EventsLabels::Money)
        .Value("Patrons", EventsLabels::Patrons)
        .Value("Superpowers", EventsLabels::Superpowers)
        .Value("Vehicles", EventsLabels::Vehicles);
}
