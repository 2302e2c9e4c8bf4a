#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

// On the ads template object: the first copy stays across scenes, later ones remove
// themselves.
class AdsPrefabController : public engine::Component {
public:
    void Awake() override;

    [[nodiscard]] static AdsPrefabController* Created() { return created.get(); }

private:
    static inline engine::Ptr<AdsPrefabController> created;
};
