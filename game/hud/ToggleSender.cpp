/*
 * Passes the colour picked in ColorGroup on to ColorManager; SendParameters is registered by name
 * so that it can be called through the method table.
 */
#include "game/hud/ToggleSender.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/shop/ColorManager.h"

void ToggleSender::RegisterMethods(engine::MethodTable& table) {
    table.Add("SendParameters", &ToggleSender::SendParameters);
}

void ToggleSender::SendParameters() {
    if (!ColorGroup) {
        return;
    }
    const auto active = ColorGroup->ActiveToggles();
    // With no active toggle, or one without a graphic, there is no colour to send.
    if (active.empty() || !active.front()->graphic) {
        return;
    }
    TextureParameters parameters;
    parameters.color = active.front()->graphic->color();
    ColorManager::EquipTexture(parameters);
}
