/*
 * Shows a warning panel with a message and makes its image pulse by starting the opposite alpha
 * fade whenever the current one reaches its end. Activate and Deactivate switch the flag that
 * Update checks first, and Update fades the image that Awake looked up.
 */
#include "game/ui/DangerIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

DangerIndicator* DangerIndicator::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<DangerIndicator>();
    }
    return instance.get();
}

void DangerIndicator::Awake() {
    if (!instance) {
        instance = this;
    }
    if (Panel) {
        panelImage = Panel->GetComponent<engine::ui::Image>();
    }
    if (!panelImage) {
        engine::Log::Error("Set panel for danger indicator and check that panel have component "
                           "'Image'");
    }
    Deactivate();
}

void DangerIndicator::Update() {
    engine::ui::Image* image = panelImage.get();
    if (!active || image == nullptr) {
        return;
    }
    // The alpha on screen, not a timer, tells when a fade has ended, and increase holds its
    // direction so that each end starts one fade only. At 1 while increasing, it turns towards 0
    // over Duration.
    const float alpha = image->renderedAlpha();
    if (alpha >= MaxAlpha && increase) {
        increase = false;
        image->CrossFadeAlpha(MinAlpha, Duration, false);
    } else if (alpha <= MinAlpha && !increase) {
        increase = true;
        image->CrossFadeAlpha(MaxAlpha, Duration, false);
    }
}

void DangerIndicator::Activate(const std::string& message) {
    if (active) {
        return;
    }
    active = true;
    if (Text) {
        Text->SetText(message);
    }
    if (Panel) {
        Panel->SetActive(true);
    }
}

void DangerIndicator::Deactivate() {
    if (!active) {
        return;
    }
    active = false;
    if (Panel) {
        Panel->SetActive(false);
    }
}
