/*
 * Destroys the label explicitly, because it may hang under another parent than the slice.
 */
#include "game/ui/PieChartStatisticsElement.h"

#include "engine/core/GameObject.h"

void PieChartStatisticsElement::OnDestroy() {
    if (Name) {
        Destroy(Name.get());
    }
}
