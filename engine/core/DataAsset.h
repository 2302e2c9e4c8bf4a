#pragma once

#include "engine/core/Object.h"

namespace engine {

// A data asset: settings and tables kept outside scenes, loaded by resource path through
// Resources::Load and shared by everyone who loads it. Subclasses add their fields.
class DataAsset : public Object {
public:
    using Object::Object;

    // Run once, when the asset is first loaded (a configuration reads its saved values here).
    virtual void OnEnable() {}
};

} // namespace engine
