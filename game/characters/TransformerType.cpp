#include "game/characters/TransformerType.h"

void Reflect(engine::TypeBuilder<TransformerType>& type) {
    type.Name("TransformerType")
        .Value("AircraftSU37", TransformerType::AircraftSU37)
        .Value("Ball", TransformerType::Ball)
        .Value("CrossCoupe", TransformerType::CrossCoupe)
        .Value("FireCar", TransformerType::FireCar)
        .Value("FutureAircraft", TransformerType::FutureAircraft)
        .Value("Helicopter", TransformerType::Helicopter)
        .Value("Moto", TransformerType::Moto)
        .Value("Muscule", TransformerType::Muscule)
        .Value("Tank", TransformerType::Tank)
        .Value("Wagon", TransformerType::Wagon)
        .Value("X6", TransformerType::X6);
}
