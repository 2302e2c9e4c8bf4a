#pragma once

#include "engine/core/DataAsset.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace UI::Prefabs::Statistics {

// The pie colour of each transformer kind. Loading the asset writes them into the save store,
// where the statistics pie reads them by kind.
class TransformerStatColor : public engine::DataAsset {
public:
    using engine::DataAsset::DataAsset;

    struct ColorList {
        // A TransformerType member's name: the kinds belong to the bodies, above this folder.
        std::string type;
        engine::Color color;
    };

    void OnEnable() override;

    std::vector<ColorList> Transformers;
    bool saveColors = true;
};

} // namespace UI::Prefabs::Statistics
