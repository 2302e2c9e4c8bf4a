#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

// The daily gift panel's content list.
class BonusInfoPanelManager : public engine::Component {
public:
    // The stored manager, else the first one in the scene.
    [[nodiscard]] static BonusInfoPanelManager* Instance();

    void Awake() override;

    // Empties ContentContainer; it shows nothing else.
    void ShowInfo(const std::map<std::string, std::shared_ptr<engine::Sprite>>& info,
                  bool isAvailable);

    engine::Ptr<engine::GameObject> InfoPrimitivePrefab;
    engine::Ptr<engine::GameObject> GetBonusButton;
    engine::Ptr<engine::GameObject> ContentContainer;

private:
    static inline engine::Ptr<BonusInfoPanelManager> instance;
};
