/*
 * Gives the reflection system a text name for each quality level.
 */
#include "game/ui/QualityLvls.h"

void Reflect(engine::TypeBuilder<QualityLvls>& type) {
    type.Name("QualityLvls")
        .Value("Low", QualityLvls::Low)
        .Value("Mid", QualityLvls::Mid)
        .Value("High", QualityLvls::High)
        .Value("Ultra", QualityLvls::Ultra);
}
