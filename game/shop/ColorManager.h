#pragma once

#include "game/shop/EventWaiting.h"
#include "game/shop/TextureParameters.h"

#include <map>
#include <memory>
#include <optional>

namespace engine {
class Material;
}

// Paints the current robot model: the colour goes to the model's paint material, and each
// model's saved choice is kept in the loadout by model ID (0: the default robot, else the
// player changer in use). While the paint panel is open a colour is only tried on; leaving
// it without saving brings the colour it had back.
class ColorManager : public EventWaiting {
public:
    // Made on first use; it hears the paint panel from then on.
    [[nodiscard]] static ColorManager& Instance();

    // After the loadout is loaded and whenever the model changes: the model ID from the
    // loadout, the saved choices, and the model's saved colour on its material.
    static void Init();
    // Sets "Color" of the paint material; nothing while none is set.
    static void EquipTexture(const TextureParameters& parameters);
    // The colour on the material becomes the model's saved choice; the loadout is saved.
    static void SaveTextureParameters();
    void ReternToInitial();
    // Open: the colour to come back to is taken. Close: it comes back.
    void Notify(ItemsTypes itemTipe, PanelAction action) override;
    // The saved choice of the current model; all zero when it has none.
    [[nodiscard]] static TextureParameters GetCurentParmeters();
    // A model without a saved choice gets the material's colour as its choice.
    void BuyPainting(int id);
    // The current model's paint material.
    static void SetCurentMatirial();
    // The material's colour, to come back to.
    void SaveInitialParameters();

    TextureParameters initialParameters;

    static inline int curentCharecterControlerID = 0;
    static inline std::shared_ptr<engine::Material> curMaterial;
    static inline std::optional<std::map<int, TextureParameters>> TextureParameterses;

private:
    ColorManager();
};
