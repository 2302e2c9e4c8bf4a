#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class GameObject;
}

// One slice of the transformer pie: an object with a radially filled image, and its label,
// which the drawer moves under the names panel. The label goes with the slice.
class PieChartStatisticsElement : public engine::Component {
public:
    void OnDestroy() override;

    engine::Ptr<engine::GameObject> PiePartGameObject;
    engine::Ptr<engine::GameObject> Name;
};
