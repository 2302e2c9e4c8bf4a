/*
 * Keeps a list of reported objects and moves the alpha of their materials a little each frame.
 * UpdateObject adds an object or renews its entry, and Update ages the entries, fading them toward
 * TransparencyMax while they are fresh and toward the stored alpha once they are stale. An entry
 * leaves the list when its alpha has arrived back.
 */
#include "game/camera/TransparencyManager.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/camera/CameraInstance.h"

#include <cmath>

namespace Game::Character::Collision {

engine::Ptr<TransparencyManager> TransparencyManager::instance;

TransparencyManager* TransparencyManager::Instance() {
    if (!instance) {
        instance =
            Utils::CameraInstance::CreateInstance<TransparencyManager>("TransparencyManager");
    }
    return instance.get();
}

void TransparencyManager::Awake() {
    // The manager that woke last takes the shared slot, so Instance creates one only while the
    // slot is empty.
    instance = this;
    objects.clear();
}

void TransparencyManager::UpdateObject(engine::GameObject* obj) {
    if (obj == nullptr) {
        return;
    }
    for (auto& [object, trans] : objects) {
        if (object.get() == obj) {
            // A renewed entry keeps its originalAlpha. Reading the alpha again here, halfway
            // through a fade, would make the faded value the one to return to.
            trans.fadeIn = true;
            trans.fadeoutTimer = 0.0f;
            return;
        }
    }
    objects.emplace_back(obj, TransObject{GetAlpha(obj), true, 0.0f});
}

void TransparencyManager::Update() {
    const float deltaTime = engine::Time::deltaTime();
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        engine::GameObject* obj = it->first.get();
        TransObject& trans = it->second;
        trans.fadeoutTimer += deltaTime;
        // Reports set the timer back to 0. With frames of 0.03 s, an object no longer reported
        // begins to fade back on the fourth update, when the timer reaches 0.12.
        if (trans.fadeoutTimer > fadeoutTimerMax) {
            trans.fadeIn = false;
        }
        // The fade continues from the material's present alpha, so a change of direction causes no
        // jump.
        const float current = GetAlpha(obj);
        if (trans.fadeIn) {
            SetAlpha(obj, engine::Mathf::SmoothDamp(current, TransparencyMax, fadeVelocity,
                                                    TransparencyFadeIn, deltaTime));
            continue;
        }
        const float alpha = engine::Mathf::SmoothDamp(current, trans.originalAlpha, fadeVelocity,
                                                      TransparencyFadeOut, deltaTime);
        // Within a hundred-thousandth counts as arrived: the smoothing can settle one float
        // step short of the target and would otherwise keep the entry for ever.
        if (std::fabs(alpha - trans.originalAlpha) < engine::Vector3::kEpsilon) {
            SetAlpha(obj, trans.originalAlpha);
            // At most one entry leaves per frame; the ones after it wait for the next frame.
            objects.erase(it);
            // Erasing from the vector invalidates the iterator, so the loop cannot continue with
            // it.
            return;
        }
        SetAlpha(obj, alpha);
    }
}

void TransparencyManager::OnApplicationQuit() {
    for (auto& [object, trans] : objects) {
        SetAlpha(object.get(), trans.originalAlpha);
    }
}

bool TransparencyManager::IsFading(const engine::GameObject* obj) const {
    for (const auto& entry : objects) {
        if (entry.first.get() == obj) {
            return true;
        }
    }
    return false;
}

float TransparencyManager::GetAlpha(const engine::GameObject* obj) {
    const auto* renderer = obj != nullptr ? obj->GetComponent<engine::MeshRenderer>() : nullptr;
    const auto material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    return material ? material->color().a : 1.0f;
}

void TransparencyManager::SetAlpha(engine::GameObject* obj, float alpha) {
    const auto* renderer = obj != nullptr ? obj->GetComponent<engine::MeshRenderer>() : nullptr;
    const auto material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    if (material) {
        engine::Color color = material->color();
        color.a = alpha;
        material->SetColor(color);
    }
}

} // namespace Game::Character::Collision
