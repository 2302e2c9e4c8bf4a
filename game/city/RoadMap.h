#pragma once

#include "game/city/RoadMapPoint.h"
#include "game/core/BaseListScriptable.h"

// A graph of car roads or sidewalks: a point's place in the list is its identity, which the
// links refer to. Points are not added at run time, so references to them stay valid.
class RoadMap : public BaseListScriptable<RoadMapPoint> {
public:
    // The point a link leads to.
    [[nodiscard]] RoadMapPoint& Target(const RoadMapLink& link) { return (*this)[link.index]; }
};
