#pragma once

#include "engine/core/Reflection.h"
#include "game/shop/GameItem.h"

#include <vector>

class GameItemSkin;

enum class AbilityType { Active = 0, Passive = 1, Unique = 2 };
void Reflect(engine::TypeBuilder<AbilityType>& type);

// An ability: a switch on the player that the ability slots turn on and off, and the skins that
// come with it. The switches themselves are the kinds above the bodies.
class GameItemAbility : public GameItem {
public:
    [[nodiscard]] bool SameParametrWithOther(const Parameters& /*parametrs*/) const override {
        return true;
    }
    [[nodiscard]] virtual AbilityType GetAbilityType() const { return AbilityType::Passive; }
    virtual void Enable() {}
    virtual void Disable() {}

    std::vector<engine::Ptr<GameItemSkin>> RelatedSkins;
    bool IsActive = false;
};
