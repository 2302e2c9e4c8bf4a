#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"

#include <string_view>

namespace Game::Character::Input {

// The camera kit's touch layer. For now the accessor, the instance and the named queries;
// with no touch controls yet every query reads 0, zero or false.
class MobileControls : public engine::Component {
public:
    // The instance; when unset, an existing one under the camera root, else a new child
    // "MobileControls" of the root.
    [[nodiscard]] static MobileControls* Instance();

    void Awake() override;

    [[nodiscard]] float GetAxis(std::string_view key) const;
    [[nodiscard]] bool GetButton(std::string_view key) const;
    [[nodiscard]] bool GetButtonDown(std::string_view key) const;
    [[nodiscard]] bool GetButtonUp(std::string_view key) const;
    [[nodiscard]] float GetZoom(std::string_view key) const;
    [[nodiscard]] float GetRotation(std::string_view key) const;
    // A pan under way also marks the controls as panning, which silences zoom and rotation.
    [[nodiscard]] engine::Vector2 GetPan(std::string_view key);

    bool isPanning = false;

private:
    static engine::Ptr<MobileControls> instance;
};

} // namespace Game::Character::Input
