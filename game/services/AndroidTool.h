#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

#include <string>

// The platform ad bridge: asks the hosting activity for ads by method name. Callers test
// ShieldAddress first (the region check's switch; the death screen reads it the other way).
class AndroidTool : public engine::Component {
public:
    static constexpr const char* objName = "AndroidObj";

    // Made on first use as the persistent object "AndroidObj".
    [[nodiscard]] static AndroidTool& single();

    // An interstitial after `delay` seconds (a delayed call of Native).
    void ChaPing(float delay);
    void Native();

    static void RegisterMethods(engine::MethodTable& table);

    // True at construction; only the region check clears it.
    bool ShieldAddress = true;

private:
    static engine::Ptr<AndroidTool> _single;
};
