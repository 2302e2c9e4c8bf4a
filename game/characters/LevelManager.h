#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"

// Turns experience into levels: each level's threshold grows by a percentage of the last, and
// each level gained grants an upgrade point.
class LevelManager : public engine::Component {
public:
    [[nodiscard]] static LevelManager* Instance() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    // The threshold of a level: x1 = trunc(p F + F), x(k+1) = trunc(p xk + xk); F for level 0.
    [[nodiscard]] int ExpForLevel(int lvl) const {
        return CalculateExpForLvl(lvl, ExpForFirstLevel);
    }
    // The same rule from another start.
    [[nodiscard]] int CalculateExpForLvl(int lvl, int exp) const;
    // Adds experience (the VIP bonus on the first pass only) and levels up while it reaches
    // the threshold; the rest carries over.
    void AddExperience(int exp, bool useVIPmult);

    int ExpForFirstLevel = 1000;
    float PercenOfExpForNextLevel = 0.1f;
    int ExpForNextLevel = 0;
    engine::Delegate<void()> OnLevelUpAction;

private:
    void LevelUp();

    static inline engine::Ptr<LevelManager> instance;
};
