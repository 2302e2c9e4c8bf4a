#include "content/scenes/Statistics.h"

#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "game/ui/TransformerStatColor.h"

#include <memory>

namespace content::scenes {

void RegisterStatisticsAssets() {
    engine::Resources::AddData(TransformerStatColorAsset, [] {
        auto colours = std::make_shared<UI::Prefabs::Statistics::TransformerStatColor>();
        // One colour per kind, in the kinds' order (a choice of colours).
        colours->Transformers = {
            {"CrossCoupe", engine::Color(0.90f, 0.30f, 0.25f)},
            {"FireCar", engine::Color(1.00f, 0.55f, 0.10f)},
            {"Ball", engine::Color(0.95f, 0.85f, 0.20f)},
            {"Muscule", engine::Color(0.55f, 0.80f, 0.25f)},
            {"Moto", engine::Color(0.20f, 0.70f, 0.45f)},
            {"FutureAircraft", engine::Color(0.20f, 0.75f, 0.85f)},
            {"AircraftSU37", engine::Color(0.25f, 0.45f, 0.90f)},
            {"Helicopter", engine::Color(0.50f, 0.35f, 0.85f)},
            {"Tank", engine::Color(0.35f, 0.45f, 0.25f)},
            {"Wagon", engine::Color(0.80f, 0.40f, 0.70f)},
            {"X6", engine::Color(0.60f, 0.60f, 0.65f)},
        };
        return colours;
    });
}

} // namespace content::scenes
