/*
 * Builds the city map in two stages around one MiniMap component. The first makes the map object,
 * its downward camera, the painted picture and the marks; the second finds that object by name and
 * connects the HUD, the full map and the metro to it. Mark styles and the highlight ring are
 * registered beforehand, because the stages load them by path or template name. World x and z
 * become picture columns and rows, and icon sizes hang on one shared mark scale, so the sprites
 * and the objects that show them must use the same factor.
 */
#include "content/scenes/CityMap.h"

#include "content/Layers.h"
#include "content/scenes/Cutscenes.h"
#include "content/scenes/RoadMaps.h"
#include "content/scenes/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/city/MarkMiniMapConfig.h"
#include "game/city/MiniMap.h"
#include "game/city/RoadMap.h"
#include "game/city/TouchPadForUserMark.h"
#include "game/city/ZoomPinch.h"
#include "game/shop/CircleHighlight.h"
#include "game/traffic/Metro.h"
#include "game/traffic/MetroManager.h"
#include "game/traffic/MetroMarkForMiniMap.h"
#include "game/traffic/MetroPanel.h"
#include "game/ui/MenuPanelManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace content::scenes {

namespace GC = Game::GlobalComponent;
using engine::GameObject;
using engine::Vector3;

namespace {

// Side of the mapped square in metres, centred on the origin, so x and z run from -300 to 300. The
// picture and the WorldSpace rectangle both use it and must stay the same size.
constexpr float WorldSize = 600.0f;
constexpr int PictureSize = 1024;

// A 64-pixel icon as wide as `metres` at the default mark scale (20 hundred-thousandths).
std::shared_ptr<engine::Sprite> MapSprite(const engine::Color& color, float metres = 8.0f) {
    // Dividing by the mark scale cancels the shrinking done by the object that shows the sprite.
    // The sprite is 64 / (64 / worldUnits) = worldUnits wide, and times 20 / ScaleUnit that is
    // `metres` again.
    const float worldUnits = metres / (20.0f / MarkForMiniMap::ScaleUnit);
    return engine::Sprite::Create(content::ui::SolidTexture(color, 64), engine::Rect(0, 0, 64, 64),
                                  {0.5f, 0.5f}, 64.0f / worldUnits);
}

// A white ring as wide as an 8 m icon, drawn under the icon it circles.
std::shared_ptr<engine::Sprite> RingSprite() {
    constexpr int Side = 64;
    auto texture = std::make_shared<engine::Texture2D>(Side, Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // Distance from the pixel's centre to the middle of the texture; the half pixel keeps
            // the ring symmetrical.
            const float r = std::hypot(static_cast<float>(x) + 0.5f - Side / 2.0f,
                                       static_cast<float>(y) + 0.5f - Side / 2.0f);
            // A band 6 pixels thick, radius 26 to 32. In row 32, column 5 lies about 26.5 from the
            // middle and is white, while column 6 lies about 25.5 and stays clear.
            const bool ring = r >= Side / 2.0f - 6.0f && r <= Side / 2.0f;
            // The clear pixels are white with zero alpha, so smoothing between neighbours does not
            // darken the ring's edge.
            texture->SetPixel(x, y, ring ? engine::Color::white : engine::Color(1, 1, 1, 0));
        }
    }
    texture->Apply();
    const float worldUnits = 8.0f / (20.0f / MarkForMiniMap::ScaleUnit);
    return engine::Sprite::Create(texture, engine::Rect(0, 0, Side, Side), {0.5f, 0.5f},
                                  Side / worldUnits);
}

// The colour is painted into the icon itself and iconColor stays white. Without `arrow` the
// config's arrowIcon is left as it was created. The callers pass sortLayer values from 1 for
// police cars to 5 for the player, each one different.
std::shared_ptr<MarkMiniMapConfig> Style(const engine::Color& color, float sortLayer, bool arrow) {
    auto config = std::make_shared<MarkMiniMapConfig>();
    config->icon = MapSprite(color);
    if (arrow) {
        config->arrowIcon = MapSprite(color, 6.0f);
    }
    config->iconColor = engine::Color::white;
    config->sortLayer = sortLayer;
    return config;
}

// The city's picture: grass, the car map's streets 12 m wide, the lake.
std::shared_ptr<engine::Texture2D> PaintCity() {
    auto texture = std::make_shared<engine::Texture2D>(PictureSize, PictureSize);
    // 600 / 1024, about 0.586 m to a pixel.
    const float perPixel = WorldSize / static_cast<float>(PictureSize);
    // World coordinate to pixel: -300 gives 0, 0 gives 512 and 300 gives 1024, one past the last
    // pixel, so users of the result must clamp it.
    const auto pixelOf = [perPixel](float world) {
        return static_cast<int>((world + WorldSize / 2.0f) / perPixel);
    };
    const engine::Color grass(0.35f, 0.55f, 0.3f, 1.0f);
    const engine::Color street(0.45f, 0.45f, 0.45f, 1.0f);
    const engine::Color water(0.2f, 0.4f, 0.8f, 1.0f);
    for (int y = 0; y < PictureSize; ++y) {
        for (int x = 0; x < PictureSize; ++x) {
            // The way back, from a pixel's centre to metres. Rows stand for world z, so row 0 is
            // the edge at z = -300.
            const float wx = (static_cast<float>(x) + 0.5f) * perPixel - WorldSize / 2.0f;
            const float wz = (static_cast<float>(y) + 0.5f) * perPixel - WorldSize / 2.0f;
            const bool lake = wx >= 50.0f && wx <= 90.0f && wz >= -50.0f && wz <= 50.0f;
            texture->SetPixel(x, y, lake ? water : grass);
        }
    }
    // Streets go on after the ground and so cover grass and lake alike. Without a car road map the
    // picture keeps just those two.
    if (auto map = engine::Resources::Load<RoadMap>(RoadMapCarsPath)) {
        for (int i = 0; i < map->Count(); ++i) {
            const RoadMapPoint& point = (*map)[i];
            for (const RoadMapLink& link : point.links) {
                const Vector3 a = point.Point;
                const Vector3 b = map->Target(link).Point;
                // About one step per pixel of length: a 60 m link gets 102. The minimum of 1 keeps
                // two points at the same place from dividing zero by zero in the Lerp below.
                const int steps = std::max(1, static_cast<int>(Vector3::Distance(a, b) / perPixel));
                for (int s = 0; s <= steps; ++s) {
                    const Vector3 at = Vector3::Lerp(a, b, static_cast<float>(s) / steps);
                    const int cx = pixelOf(at.x);
                    const int cy = pixelOf(at.z);
                    // 6 m is 10 whole pixels, so each stamped square is 21 pixels or about 12.3 m
                    // wide. The squares overlap heavily from step to step and leave no gaps.
                    const int half = static_cast<int>(6.0f / perPixel);
                    // Both ranges are cut to the picture: a centre at column 1024 paints 1014 to
                    // 1023, and one far outside paints nothing.
                    for (int y = std::max(0, cy - half); y <= std::min(PictureSize - 1, cy + half);
                         ++y) {
                        for (int x = std::max(0, cx - half);
                             x <= std::min(PictureSize - 1, cx + half); ++x) {
                            texture->SetPixel(x, y, street);
                        }
                    }
                }
            }
        }
    }
    texture->Apply();
    return texture;
}

GameObject* MapSpriteObject(engine::Scene& scene, const char* name, engine::Transform* parent,
                            const engine::Color& color) {
    GameObject* object = GameObject::Create(name, scene);
    object->transform()->SetParent(parent, false);
    // Turned flat so that it faces the map camera, which looks straight down.
    object->transform()->SetEulerAngles({90, 0, 0});
    // The same factor MapSprite divides by, which brings the icon back to 8 m. Change one without
    // the other and the icons change size.
    object->transform()->SetLocalScale(Vector3::one * (20.0f / MarkForMiniMap::ScaleUnit));
    object->SetLayer(layers::MiniMap);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(MapSprite(color));
    renderer->SetSortingOrder(2);
    return object;
}

// Makes one station whose parts point at each other: the walk-in trigger, the spot to come out at,
// the two cutscenes and the map mark. `at` is the place on the ground, and the station object
// itself hangs 3 m above it.
GameObject* Station(engine::Scene& scene, GameObject* root, const char* name, const Vector3& at) {
    GameObject* station = GameObject::Create(name, scene);
    station->transform()->SetParent(root->transform(), false);
    // Up above its stairs: the player walks in more than 2 m below it.
    station->transform()->SetPosition(at + Vector3(0, 3, 0));
    // Out of the rays (wheels, feet, shots), still met by the player's body and sensor.
    station->SetLayer(2);
    auto* trigger = station->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // With the station 3 m up, the box spans heights 0 to 2 above the ground and reaches 2 m to
    // each side.
    trigger->SetCenter({0, -2, 0});
    trigger->SetSize({4, 2, 4});
    auto* metro = station->AddComponent<GC::Metro>();
    GameObject* exit = GameObject::Create("EnterPoint", scene);
    exit->transform()->SetParent(station->transform(), false);
    // Back down at ground level and 6 m along x, 4 m clear of the trigger's edge, so a player put
    // here does not stand in the entrance.
    exit->transform()->SetLocalPosition({6, -3, 0});
    metro->EnterPoint = exit->transform();
    metro->MainEnterCutsceneManager = StationCutscene(scene, *station, true);
    metro->MainExitCutsceneManager = StationCutscene(scene, *station, false);
    GameObject* markObject = GameObject::Create("MetroMark", scene);
    markObject->transform()->SetParent(station->transform(), false);
    auto* mark = markObject->AddComponent<MetroMarkForMiniMap>();
    // If the style is not registered the mark goes without its set-up but is still linked to the
    // station.
    if (auto style = engine::Resources::Load<MarkMiniMapConfig>(MetroMarkStyle)) {
        mark->Setup(*style);
    }
    mark->MainMetro = metro;
    metro->MetroMark = mark;
    return station;
}

} // namespace

// Has to run before BuildMapHudAndMetro, where each station loads the metro style by its path.
void RegisterMapMarks() {
    engine::Resources::AddData(MetroMarkStyle,
                               [] { return Style(engine::Color(0.1f, 0.3f, 0.9f, 1), 3, false); });
    engine::Resources::AddData(QuestMarkStyle, [] {
        auto style = Style(engine::Color(1, 0.8f, 0, 1), 4, true);
        // The marked quest's target pulses, its ring half again as wide as its icon.
        style->highLight = true;
        style->highLightScale = 1.5f * MarkForMiniMap::ScaleUnit;
        return style;
    });
    engine::Resources::AddData(QuestStartMarkStyle,
                               [] { return Style(engine::Color(1, 1, 0, 1), 2, false); });
    engine::Resources::AddData(PoliceCarMarkStyle, [] {
        auto style = Style(engine::Color(0, 0, 1, 1), 1, false);
        style->notFullMapVisibleRange = 300.0f;
        style->fullMapArrow = false;
        return style;
    });
    engine::Resources::AddData(PlayerMarkStyle,
                               [] { return Style(engine::Color(1, 1, 1, 1), 5, false); });
}

void RegisterCityMapTemplates(engine::World& world) {
    world.RegisterTemplate(MapHighlightTemplate, [](GameObject& root) {
        root.SetLayer(layers::MiniMap);
        auto* renderer = root.AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(RingSprite());
        // Created inside the builder, so each run gets its own material and progress set on one
        // ring does not reach another.
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
        material->SetFloat("_Progress", 0.0f);
        material->SetColor("_Color", engine::Color::white);
        renderer->SetSharedMaterial(material);
        root.AddComponent<CircleHighlight>()->m_Renderer = renderer;
    });
}

void BuildCityMap(engine::Scene& scene) {
    GameObject* object = GameObject::Create(MapObject, scene);
    auto* map = object->AddComponent<MiniMap>();

    GameObject* cameraObject = GameObject::Create("MiniMapCamera", scene);
    cameraObject->transform()->SetParent(object->transform(), false);
    // 500 m above the map object. The map plane at -100 is then 600 m away, well inside the far
    // clip distance of 1000.
    cameraObject->transform()->SetLocalPosition({0, 500, 0});
    cameraObject->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // Half the visible height, so the view starts at 240 m from top to bottom.
    camera->SetOrthographicSize(120.0f);
    camera->SetFarClipPlane(1000.0f);
    // A single layer bit: an object has to be on the MiniMap layer to show up on the map.
    camera->SetCullingMask(1 << layers::MiniMap);
    camera->SetDepth(-10.0f);
    map->MiniMapCamera = camera;

    // The pictured city, not under the moving map object.
    GameObject* world = GameObject::Create("WorldSpace", scene);
    auto* rect = world->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({WorldSize, WorldSize});
    rect->SetPosition({0, MapPlaneHeight, 0});
    map->WorldSpace = rect;
    map->MapTexture = PaintCity();

    GameObject* userMark = MapSpriteObject(scene, "UserMark", rect, engine::Color(0, 1, 1, 1));
    // Hidden at first, as no place has been marked yet.
    userMark->SetActive(false);
    map->UserMark = userMark;
    map->PlayerMark = MapSpriteObject(scene, "PlayerMark", rect, engine::Color::white);
    // RegisterCityMapTemplates must have run, or there is no ring template to fetch here.
    map->m_HighLightPrefab = engine::World::Current().GetTemplate(MapHighlightTemplate);
}

void BuildMapHudAndMetro(engine::Scene& scene, engine::GameObject& player) {
    // BuildCityMap must have run, since the found object is used before the null check below. That
    // check covers the component and the two HUD objects, and returning there also leaves out the
    // stations and the metro panel.
    MiniMap* map = GameObject::Find(MapObject)->GetComponent<MiniMap>();
    GameObject* game = GameObject::Find("UI/Canvas/Game");
    GameObject* main = GameObject::Find("UI/Canvas/Game/Main");
    if (map == nullptr || game == nullptr || main == nullptr) {
        return;
    }
    map->GameCamera = GameObject::Find("Main Camera");
    // The map follows the robot from the start (the player's set-up runs only on a switch).
    map->Target = &player;

    // The small round map in the top-left corner: the player's arrow and the camera's cone.
    GameObject* small = ui::Panel(scene, "MiniMap", main, {-780, 300}, {260, 260});
    GameObject* icon = ui::Panel(scene, "PlayerIcon", small, {0, 0}, {40, 40});
    icon->AddComponent<engine::ui::Image>();
    GameObject* cone = ui::Panel(scene, "VisibleAreaImage", small, {0, 0}, {120, 120});
    cone->AddComponent<engine::ui::Image>();
    map->PlayerIcon = icon->GetComponent<engine::RectTransform>();
    map->VisibleAreaImage = cone->GetComponent<engine::RectTransform>();

    // The full map: long press to mark, tap on marks, pinch to zoom.
    GameObject* full = ui::Panel(scene, "FullMap", main, {0, 0}, {1600, 900});
    // Almost invisible, but the image gives touches an area to land on.
    full->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.01f));
    auto* pad = full->AddComponent<TouchPadForUserMark>();
    pad->MainRect = full->GetComponent<engine::RectTransform>();
    pad->miniMap = map;
    full->AddComponent<ZoomPinch>()->AxisName = MiniMap::ZoomAxis;
    // Tucked into the corner: its edges at 790 and 440 stay 10 short of the full map's 800 and
    // 450.
    GameObject* closeObject = ui::Panel(scene, "CloseMapButton", full, {740, 390}, {100, 100});
    closeObject->AddComponent<engine::ui::Image>();
    auto* close = closeObject->AddComponent<engine::ui::Button>();
    // The map's size mode and the panel's visibility change together, here and in the open button.
    // Both listeners hold plain pointers, so the map and the panel must outlive the buttons.
    close->onClick.AddListener([map, full] {
        map->ChangeMapSize(false);
        full->SetActive(false);
    });
    full->SetActive(false);
    // As large as the small map and added after its icon and cone, so a tap anywhere on the map
    // opens the full one.
    GameObject* openObject = ui::Panel(scene, "MapButton", small, {0, 0}, {260, 260});
    openObject->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.01f));
    auto* open = openObject->AddComponent<engine::ui::Button>();
    open->onClick.AddListener([map, full] {
        map->ChangeMapSize(true);
        full->SetActive(true);
    });

    // The metro: three stations, the manager, and its panel over the map.
    GameObject* managers = GameObject::Find("Managers");
    // "Managers" must already exist in the scene; the manager made here receives its panel further
    // down.
    auto* metroManager = managers->AddComponent<GC::MetroManager>();
    GameObject* root = GameObject::Create("Metro", scene);
    // Near the start, off the vehicles' test runs.
    Station(scene, root, "West", {-45, 0, 45});
    Station(scene, root, "NorthEast", {30, 0, 38});
    Station(scene, root, "South", {0, 0, -40});

    GameObject* panelObject = ui::Panel(scene, "MetroPanel", game, {0, 0}, {1600, 900});
    panelObject->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.01f));
    auto* panelAnimator = panelObject->AddComponent<engine::Animator>();
    auto* panel = panelObject->AddComponent<GC::MetroPanel>();
    panel->MetroPaneleAnimator = panelAnimator;
    panel->MenuManager = game->GetComponent<MenuPanelManager>();
    panel->MetroMapSprite = MapSprite(engine::Color::white);
    // The same blue as the metro mark style, so change the two together.
    panel->MenuMapSprite = MapSprite(engine::Color(0.1f, 0.3f, 0.9f, 1));
    // The usual mark scale, at which these two sprites are 8 m wide.
    panel->NormalScale = 20.0f / MarkForMiniMap::ScaleUnit;
    panel->AnimationSettings.Scale = 2.0f;
    panel->AnimationSettings.StartColor = engine::Color::white;
    panel->AnimationSettings.EndColor = engine::Color::green;
    panel->AnimationSettings.timePerFrame = 2.0f;
    // Taps on the stations go through the map under the panel.
    auto* stationPad = panelObject->AddComponent<TouchPadForUserMark>();
    stationPad->MainRect = panelObject->GetComponent<engine::RectTransform>();
    stationPad->miniMap = map;
    metroManager->MetroPanel = panel;
    // Hidden last, once its parts are in place and the manager knows it.
    panelObject->SetActive(false);
}

} // namespace content::scenes
