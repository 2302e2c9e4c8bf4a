#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

class BossWeaponPlaceholder;
class HumanoidNPC;
class HumanoidStatusNPC;
class SmartHumanoidWeaponController;
class SpecificNPCLinks;
class Weapon;

// A plain holder of a boss's weapon lists; nothing reads it but itself. The first one started
// is the instance.
class BossWeaponController : public engine::Component {
public:
    enum class BossStatus { Easy = 0, Normal = 1, Hard = 2 };

    [[nodiscard]] static BossWeaponController* Instance() { return instance.get(); }

    void Start() override;
    void OnDestroy() override;

    engine::Ptr<SpecificNPCLinks> NpcLinks;
    engine::Ptr<HumanoidStatusNPC> humanoidStatusNpc;
    engine::Ptr<HumanoidNPC> humanoidNpc;
    BossStatus bossStatus = BossStatus::Easy;
    std::vector<engine::Ptr<Weapon>> weapons;
    engine::Ptr<BossWeaponPlaceholder> bossWeaponPlaceholder;
    engine::Ptr<SmartHumanoidWeaponController> weaponController;
    float currentHealth = 0.0f;

private:
    static inline engine::Ptr<BossWeaponController> instance;
};
