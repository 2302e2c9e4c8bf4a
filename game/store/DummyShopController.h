#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

// The preview room's dummies. For now what the shop calls after equipping: the dummy of the
// current player model dressed again, which comes with the room.
class DummyShopController : public engine::Component {
public:
    // The stored controller, else the first one found in the scene, inactive ones too (stored).
    [[nodiscard]] static DummyShopController* Instance();

    void OnDestroy() override;

    void ActivDummy() {}

private:
    static inline engine::Ptr<DummyShopController> instance;
};
