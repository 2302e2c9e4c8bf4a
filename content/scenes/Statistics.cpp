/*
 * Puts the statistics screen together in code, from colour table to finished tab. The table goes
 * into the resources and the row and slice layouts into the world's templates; the tab builder
 * then fetches them by name, so both registrations must come first. The builder hangs three lists
 * and a pie under the pause panel and gives each drawer its kind of statistics and the template it
 * draws with. Everything is wired while the tab is inactive, and the tab's former state is put
 * back last.
 */
#include "content/scenes/Statistics.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/StatisticsDrawer.h"
#include "game/ui/PieChartStatisticsElement.h"
#include "game/ui/StatisticsElement.h"
#include "game/ui/TransformerStatColor.h"
#include "game/ui/TransformerStatiscticPanel.h"

#include <memory>
#include <string>

namespace content::scenes {

namespace {

using engine::GameObject;

// The new object joins the parent's own scene, so the same helper serves templates and scene
// objects. It is parented before it is placed, because an anchored position and a size delta are
// measured against the parent's rectangle.
GameObject* Child(GameObject& parent, const char* name, const engine::Vector2& position,
                  const engine::Vector2& size) {
    GameObject* object = GameObject::Create(name, *parent.scene());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetParent(parent.transform(), false);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

// Returns the existing child of that name, or makes a centred 1280 by 720 panel when there is
// none, so the tab can be built with or without the HUD's own panels. The parent is dereferenced
// at once and must not be null.
GameObject* Found(engine::Scene& scene, GameObject* parent, const char* name) {
    if (engine::Transform* found = parent->transform()->Find(name)) {
        return found->gameObject();
    }
    return content::ui::Panel(scene, name, parent, {0.0f, 0.0f}, {1280.0f, 720.0f});
}

// Expects an inactive tab, since the drawer's kind and template are set only after the component
// has been added. The panel is 400 wide, the same as a row template.
void ListPanel(engine::Scene& scene, GameObject* tab, const char* name,
               StatisticsManager::StatisticsType type, const engine::Vector2& position) {
    GameObject* panel = content::ui::Panel(scene, name, tab, position, {400.0f, 240.0f});
    auto* drawer = panel->AddComponent<StatisticsDrawer>();
    drawer->StatisticsType = type;
    drawer->StatisticsElementPrefab = engine::World::Current().GetTemplate(StatisticsRowTemplate);
}

} // namespace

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

namespace content::scenes {

// With centred anchors and pivots the row runs from -200 to 200: the image covers -190 to -150,
// the name -140 to 60 and the value 60 to 200. Widening one part means moving its neighbours.
void RegisterStatisticsTemplates(engine::World& world) {
    world.RegisterTemplate(StatisticsRowTemplate, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({400.0f, 40.0f});
        auto* row = root.AddComponent<StatisticsElement>();
        row->Image = Child(root, "Image", {-170.0f, 0.0f}, {40.0f, 40.0f})
                         ->AddComponent<engine::ui::Image>();
        row->Name =
            Child(root, "Name", {-40.0f, 0.0f}, {200.0f, 40.0f})->AddComponent<engine::ui::Text>();
        row->Value =
            Child(root, "Value", {130.0f, 0.0f}, {140.0f, 40.0f})->AddComponent<engine::ui::Text>();
    });
    world.RegisterTemplate(PieSliceTemplate, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({240.0f, 240.0f});
        auto* slice = root.AddComponent<PieChartStatisticsElement>();
        GameObject* pie = Child(root, "Pie", {0.0f, 0.0f}, {240.0f, 240.0f});
        auto* image = pie->AddComponent<engine::ui::Image>();
        // A radial fill lets one square image show just a sector, so slices of equal size can lie
        // on top of each other and still form one pie.
        image->type = engine::ui::Image::Type::Filled;
        image->fillMethod = engine::ui::Image::FillMethod::Radial360;
        // The image's rectangle stays the full 240 square however small the sector is, so as a
        // raycast target it would catch touches meant for what lies beneath.
        image->SetRaycastTarget(false);
        slice->PiePartGameObject = pie;
        GameObject* label = Child(root, "Name", {0.0f, 0.0f}, {260.0f, 32.0f});
        label->AddComponent<engine::ui::Text>();
        slice->Name = label;
    });
}

void BuildStatisticsTab(engine::Scene& scene) {
    GameObject* game = GameObject::Find("UI/Canvas/Game");
    if (game == nullptr) {
        engine::Log::Error("Statistics: no UI/Canvas/Game");
        return;
    }
    // This has to be read before Found runs, as afterwards the panel exists in either case. Only a
    // panel made here is hidden; one that was already there keeps its state.
    const bool hadPausePanel = game->transform()->Find("PausePanel") != nullptr;
    GameObject* pause = Found(scene, game, "PausePanel");
    if (!hadPausePanel) {
        pause->SetActive(false);
    }
    // Built hidden: the drawers wake with their kinds set, when the panel opens.
    GameObject* tab = Found(scene, pause, "Statistics");
    // The tab's own flag is saved, not its visibility, so a hidden pause panel above it does not
    // make the tab stay off for good.
    const bool wasActive = tab->activeSelf();
    tab->SetActive(false);
    using Type = StatisticsManager::StatisticsType;
    ListPanel(scene, tab, "HumanKills", Type::WeaponHumanKills, {-420.0f, 120.0f});
    ListPanel(scene, tab, "CarsKills", Type::WeaponCarsKills, {0.0f, 120.0f});
    ListPanel(scene, tab, "FactionsKills", Type::FactionsKills, {420.0f, 120.0f});

    // The pie's panel component and its drawer share this object. The slice holder is 240 square,
    // the size of a slice template, so slices placed at its centre cover it exactly.
    GameObject* pie =
        content::ui::Panel(scene, "Transformers", tab, {0.0f, -180.0f}, {600.0f, 300.0f});
    auto* panel = pie->AddComponent<TransformerStatiscticPanel>();
    panel->Color = engine::Resources::Load<UI::Prefabs::Statistics::TransformerStatColor>(
        TransformerStatColorAsset);
    panel->Diagramma = Child(*pie, "Diagramma", {-150.0f, 0.0f}, {240.0f, 240.0f})->transform();
    panel->NamesPanel = Child(*pie, "NamesPanel", {180.0f, 0.0f}, {260.0f, 280.0f})->transform();
    auto* drawer = pie->AddComponent<StatisticsDrawer>();
    drawer->StatisticsType = Type::Transformer;
    drawer->StatisticsElementPrefab = engine::World::Current().GetTemplate(PieSliceTemplate);
    tab->SetActive(wasActive);
}

} // namespace content::scenes
