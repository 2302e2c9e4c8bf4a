#pragma once

#include "engine/core/Reflection.h"

#include <cstddef>
#include <vector>

namespace Game::Shop {

// The ability item IDs of one kind of ability slot (0: empty), its length fixed at
// construction.
class AbilityConteiner {
public:
    AbilityConteiner() = default;
    explicit AbilityConteiner(std::size_t length) : Conteiner(length, 0) {}

    std::vector<int> Conteiner;

    static void Reflect(engine::TypeBuilder<AbilityConteiner>& type) {
        type.Name("Game.Shop.AbilityConteiner").Field("Conteiner", &AbilityConteiner::Conteiner);
    }
};

} // namespace Game::Shop
