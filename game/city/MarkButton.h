#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

class MarkForMiniMap;

// On a drawn map icon with a collider: a tap on the full map that lands on it tells its mark.
class MarkButton : public engine::Component {
public:
    void Init(MarkForMiniMap* m);
    void OnMarkClick();

    engine::Ptr<MarkForMiniMap> mark;
};
