#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

class UIColorBlackWhite;

// Eases the grey mix of its object towards grey or colour, in real time.
class BlackWhiteAmimation : public engine::Component {
public:
    float speed = 1.0f;
    float targetFactor = 0.0f;

    void Awake() override;
    void Update() override;

    // Towards grey (true) or the colours (false).
    void SetBlackWhite(bool value);

    static void RegisterMethods(engine::MethodTable& table);

private:
    engine::Ptr<UIColorBlackWhite> m_UIColor;
};
