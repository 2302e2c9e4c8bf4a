#pragma once

#include "engine/core/DataAsset.h"
#include "game/traffic/MarkDetails.h"

#include <string_view>
#include <vector>

namespace Game::GlobalComponent {

// The styles of the dynamic marks.
class MarkListBase : public engine::DataAsset {
public:
    using engine::DataAsset::DataAsset;

    [[nodiscard]] int Count() const { return static_cast<int>(m_Details.size()); }
    [[nodiscard]] const MarkDetails& operator[](int index) const { return m_Details.at(index); }
    // The first entry of that type, -1 when none has it.
    [[nodiscard]] int GetIndexByType(std::string_view type) const;
    // A type no entry has is a designer's error: std::out_of_range naming the type.
    [[nodiscard]] const MarkDetails& GetMarkByType(std::string_view type) const;

    std::vector<MarkDetails> m_Details;
};

} // namespace Game::GlobalComponent
