/*
 * Pairs each vehicle form with its name as text for the reflection system. A form added to the
 * enum needs its own entry here too, or it stays unknown to reflection by name.
 */
#include "game/characters/TransformerType.h"

void Reflect(engine::TypeBuilder<TransformerType>& type) {
    type.Name("TransformerType")
        .Value("CrossCoupe", TransformerType::CrossCoupe)
        .Value("FireCar", TransformerType::FireCar)
        .Value("Ball", TransformerType::Ball)
        .Value("Muscule", TransformerType::Muscule)
        .Value("Moto", TransformerType::Moto)
        .Value("FutureAircraft", TransformerType::FutureAircraft)
        .Value("AircraftSU37", TransformerType::AircraftSU37)
        .Value("Helicopter", TransformerType::Helicopter)
        .Value("Tank", TransformerType::Tank)
        .Value("Wagon", TransformerType::Wagon)
        .Value("X6", TransformerType::X6);
}
