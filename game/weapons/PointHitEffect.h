#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/scene/World.h"
#include "game/weapons/BaseHitEffect.h"

#include <string>

// A scene singleton hit effect (T is the effect's own type): the last one created is the
// Instance every hit of its kind is shown by.
template <class T> class PointHitEffect : public BaseHitEffect {
public:
    // The stored effect; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static T* Instance() {
        if (!instance) {
            instance = engine::FindObjectOfType<T>();
        }
        return instance.get();
    }

    // Shows the effect at pos; a scene without one warns once and shows nothing.
    static void EmitAt(const engine::Vector3& pos) {
        if (T* effect = Instance()) {
            effect->Emit(pos);
            return;
        }
        if (!warned) {
            warned = true;
            engine::Log::Warning("No " + std::string(T::EffectName) +
                                 " in the scene: its hits show nothing");
        }
    }

    void Awake() override {
        CollectEmitters();
        instance = static_cast<T*>(this);
        warned = false;
    }

private:
    static inline engine::Ptr<T> instance;
    static inline bool warned = false;
};
