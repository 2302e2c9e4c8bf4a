#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Game::GlobalComponent {

// Orders components by the squared distance of their objects from `position`, nearest first.
template <class T> class DistanceComparer {
public:
    bool operator()(const T* a, const T* b) const {
        return (a->transform()->position() - position).sqrMagnitude() <
               (b->transform()->position() - position).sqrMagnitude();
    }

    engine::Vector3 position;
};

} // namespace Game::GlobalComponent
