#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <array>

namespace engine {
class GameObject;
}

namespace Game::Character::Utils {

// Pooled debug spheres shown for a number of frames.
class DebugDraw : public engine::Component {
public:
    struct DbgObject {
        engine::Ptr<engine::GameObject> obj;
        int timer = 0;
    };

    static inline bool Enabled = true;

    // Created as "DebugDraw" under the camera root when missing.
    [[nodiscard]] static DebugDraw* Instance();

    void Awake() override;
    void Update() override;

    // A sphere marker at pos for `time` frames; reuses the one closest to expiring when all
    // 20 are showing.
    void Sphere(const engine::Vector3& pos, float scale, const engine::Color& color, int time);

    [[nodiscard]] const std::array<DbgObject, 20>& Objects() const { return dbgObjects; }

private:
    static engine::Ptr<DebugDraw> instance;

    engine::Ptr<engine::GameObject> debugRoot;
    std::array<DbgObject, 20> dbgObjects;
};

} // namespace Game::Character::Utils
