#pragma once

#include "engine/core/Ptr.h"
#include "game/city/MarkForMiniMap.h"

namespace Game::GlobalComponent {
class Metro;
}

// A metro station's map mark: its icon takes taps on the full map, which choose and ride to
// the station while the player is in the metro.
class MetroMarkForMiniMap : public MarkForMiniMap {
public:
    static constexpr float ColliderScaleRate = 2.0f;

    void DrawIcon() override;
    void MarckOnClick() override;

    void Select();
    void SetCurrent();
    void DisableSelected();
    // The mark's own icon, scale and white again.
    void SetNormalSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void SetMetroSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void SetIconColor(const engine::Color& color);
    [[nodiscard]] engine::Color IconColor() const;
    [[nodiscard]] float NormalIconScale() const { return normalIconScale; }

    engine::Ptr<Game::GlobalComponent::Metro> MainMetro;

private:
    float normalIconScale = 0.0f;
};
