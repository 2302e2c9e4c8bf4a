#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/ui/QualityLvls.h"

namespace engine {
class GameObject;
}

// A settings button choosing one quality level; its on and off objects show whether the
// stored level is its own.
class QualityButton : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The button's action.
    void SetQualityLvl();
    void UpdateState();

    bool ApplyNow = true;
    QualityLvls QualityLvl = QualityLvls::Low;
    engine::Ptr<engine::GameObject> OnStateObject;
    engine::Ptr<engine::GameObject> OffStateObject;
};
