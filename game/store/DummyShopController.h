#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

class PreviewManager;

namespace engine {
class GameObject;
}

// The preview room's dummies, one per player robot model, each named like that model's shop
// dummy: the one of the current model is shown and becomes the preview's dummy, the others are
// hidden.
class DummyShopController : public engine::Component {
public:
    static constexpr const char* NoPreviewManagerMessage = "previewManager is not found";

    // The stored controller, else the first one found in the scene, inactive ones too (stored).
    [[nodiscard]] static DummyShopController* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Called on opening and after every equip: a player model without a shop dummy leaves
    // every dummy hidden.
    void ActivDummy();

    engine::Ptr<PreviewManager> previewManager;
    std::vector<engine::Ptr<engine::GameObject>> DummyPrefabs;

private:
    static inline engine::Ptr<DummyShopController> instance;
};
