/*
 * Registers the view template and the style list for world marks, then builds the HUD nodes that
 * show them. The two halves meet through shared names: the build step loads the style asset and
 * fetches the template that registration put in place, so registration has to run first. The build
 * also needs the HUD root to exist, because it looks its parents up by path. The quest mark is
 * assembled directly as a scene node, while the template is handed to the manager, and both get
 * their image and canvas group from the same helper.
 */
#include "content/scenes/WorldMarks.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/traffic/MarkListBase.h"
#include "game/traffic/UIMarkManager.h"
#include "game/traffic/UIMarkView.h"

#include <memory>

namespace content::scenes {

namespace {

using engine::GameObject;
namespace GC = Game::GlobalComponent;

// A ring of one colour, the marks' icon.
std::shared_ptr<engine::Sprite> Ring(const engine::Color& color) {
    // The centre lies at 7.5, between pixels 7 and 8, so the ring is symmetric in an even-sized
    // texture. Squared distances from 20 to 56 are coloured, which is a radius of about 4.5 to
    // 7.5. In row 7, pixel 1 gives 42.25 + 0.25 = 42.5 and is coloured, while pixel 4 gives 12.5
    // and stays clear. Pixel 0 gives at least 56.25, so the outermost rows and columns are always
    // transparent.
    constexpr int Size = 16;
    auto texture = std::make_shared<engine::Texture2D>(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float dx = static_cast<float>(x) - 7.5f;
            const float dy = static_cast<float>(y) - 7.5f;
            const float r2 = dx * dx + dy * dy;
            texture->SetPixel(x, y, r2 <= 56.0f && r2 >= 20.0f ? color : engine::Color::clear);
        }
    }
    texture->Apply();
    return engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, Size, Size));
}

// Image and canvas group: what a mark view hides and colours.
template <class View> View* MarkView(GameObject& object) {
    // Raycasts are switched off on both the image and the group, so a mark lying over the screen
    // does not take touches meant for the controls. View must offer m_Image and m_CanvasGroup, as
    // the base view and the quest view both do.
    auto* image = object.AddComponent<engine::ui::Image>();
    image->SetRaycastTarget(false);
    auto* view = object.AddComponent<View>();
    view->m_Image = image;
    view->m_CanvasGroup = object.AddComponent<engine::CanvasGroup>();
    view->m_CanvasGroup->SetBlocksRaycasts(false);
    return view;
}

GameObject* Found(const char* path) {
    return GameObject::Find(path);
}

} // namespace

void RegisterWorldMarkTemplates(engine::World& world) {
    world.RegisterTemplate(MarkSimpleTemplate, [](GameObject& root) {
        auto* rect = root.AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({48.0f, 48.0f});
        MarkView<GC::UIMarkViewBase>(root);
    });
    // The styles the search and boss marks of the quests name (a choice of colours): the
    // collect quests' NPCs to kill and items to pick up among them.
    engine::Resources::AddData(MarkListAsset, [] {
        // Every style gets its own white ring; what tells the styles apart is the separate colour,
        // along with the vectors and the number that follow it. The names are the keys, so
        // renaming one means changing whoever asks for it.
        auto list = std::make_shared<GC::MarkListBase>();
        list->m_Details = {
            {"Search",
             Ring(engine::Color::white),
             engine::Color(1.0f, 0.85f, 0.2f, 1.0f),
             engine::Vector3::one,
             {0.0f, 1.5f},
             5.0f},
            {"Boss",
             Ring(engine::Color::white),
             engine::Color::red,
             {1.5f, 1.5f, 1.5f},
             {0.0f, 3.0f},
             0.0f},
            {"Kill",
             Ring(engine::Color::white),
             engine::Color(1.0f, 0.3f, 0.2f, 1.0f),
             {0.8f, 0.8f, 0.8f},
             {0.0f, 2.2f},
             3.0f},
            {"Pickup",
             Ring(engine::Color::white),
             engine::Color(0.3f, 0.9f, 1.0f, 1.0f),
             {0.8f, 0.8f, 0.8f},
             {0.0f, 0.8f},
             1.5f},
        };
        return list;
    });
}

void BuildWorldMarks(engine::Scene& scene) {
    GameObject* hud = Found("UI");
    // Both nodes are looked up before anything is added, so a missing one leaves the scene
    // unchanged apart from the logged error.
    GameObject* main = Found("UI/Canvas/Game/Main");
    if (hud == nullptr || main == nullptr) {
        engine::Log::Error("World marks: no HUD root");
        return;
    }
    auto* manager = hud->AddComponent<GC::UIMarkManager>();
    // The camera is optional here: without the rig the manager is still built, and its m_Camera is
    // simply not assigned.
    if (GameObject* camera = Found("GameCamera/CameraManager")) {
        manager->m_Camera = camera->GetComponent<engine::Camera>();
    }
    manager->m_MarksData = engine::Resources::Load<GC::MarkListBase>(MarkListAsset);
    manager->m_UIMarkSimplePrefab = engine::World::Current().GetTemplate(MarkSimpleTemplate);

    // Below the other HUD elements, so a mark never covers a button.
    GameObject* marks = ui::Panel(scene, "Marks", main, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The order of these two calls matters: the dynamic marks take index 0 and the quest mark then
    // takes index 1, just above them and still beneath the remaining children of the main node.
    marks->transform()->SetSiblingIndex(0);
    manager->m_MarkParent = marks->transform();

    GameObject* quest = ui::Panel(scene, "QuestMark", main, {0.0f, 0.0f}, {64.0f, 64.0f});
    quest->transform()->SetSiblingIndex(1);
    auto* view = MarkView<GC::UIMarkView>(*quest);
    view->SetIconSprite(Ring(engine::Color::white));
    view->m_ColorA = engine::Color(1.0f, 0.9f, 0.2f, 1.0f);
    view->m_ColorB = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    // A pulse a second, up and back.
    view->m_Curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    // Looping carries the pulse past the last key at 1 s: a time of 2.5 s reads the curve at 0.5
    // s, its peak.
    view->m_Curve.postWrapMode = engine::WrapMode::Loop;
    // The label is a child of the quest mark, so it moves along with it.
    GameObject* label = ui::Panel(scene, "Distance", quest, {0.0f, -44.0f}, {120.0f, 30.0f});
    auto* text = label->AddComponent<engine::ui::Text>();
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->SetRaycastTarget(false);
    view->m_DistanceLabel = text;
    manager->m_StaticMark.mark = view;
    manager->m_StaticMark.MinDistanceView = 20.0f;
    view->Hide(true); // until the quests give it a target
}

} // namespace content::scenes
