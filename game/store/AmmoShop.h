#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Game::Character::Modes {
class CameraMode;
}

// A weapon counter: the main camera, in a mode of its own, looks at the current weapon, which
// slides forwards off its rack while shown and back when another is shown or the counter
// closes. Its operations are for controls to call ("InitCamera", "DeInitShop", "Next",
// "Previous").
class AmmoShop : public engine::Component {
public:
    struct WeaponEntry {
        std::string WeaponName;
        engine::Ptr<engine::GameObject> WeaponArchetype;
        engine::Ptr<engine::GameObject> WeaponObject;
        engine::Ptr<engine::GameObject> BulletsObject;
        float Damage = 0.0f;
        float AttackSpeed = 0.0f;
        int Price = 0;
        int BulletPrice = 0;
    };

    static constexpr float SlideArrive = 0.1f;

    static void RegisterMethods(engine::MethodTable& table);

    void Update() override;

    // Remembers the main camera's mode and target, then looks at the current weapon.
    void InitCamera();
    // The last moved weapon back on its rack, the camera as it was.
    void DeInitShop();
    void Next();
    void Previous();
    void SelectWeapon(int index);

    [[nodiscard]] int CurrentIndex() const { return currentIndex; }

    std::vector<WeaponEntry> Weapons;
    engine::Ptr<Game::Character::Modes::CameraMode> ShopCameraMode;
    float PushStrength = -1.0f;
    float PushSpeed = 0.1f;

private:
    // Slides towards PushStrength (forwards) or 0 (back), PushSpeed a frame.
    void Push(engine::GameObject* weapon, bool forwards);
    [[nodiscard]] engine::GameObject* Current() const;

    int currentIndex = 0;
    engine::Ptr<engine::GameObject> lastMoved;
    engine::Ptr<engine::GameObject> sliding;
    float slideGoal = 0.0f;
    std::vector<engine::Ptr<engine::GameObject>> slidingBack;
    engine::Ptr<Game::Character::Modes::CameraMode> savedMode;
    engine::Ptr<engine::Transform> savedTarget;
};
