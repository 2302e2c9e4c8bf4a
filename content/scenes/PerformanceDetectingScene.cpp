/*
 * Assembles the scene that measures the device: a camera, the test groups under one inactive root,
 * and a canvas for progress and the outcome. PerformanceDetecting on the root is the hub: it is
 * handed the loaders, the groups, the progress widgets and the result panel, and the two result
 * buttons call back into it. The root is switched on as the very last step, so nothing on it
 * starts with half of its references missing.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/Quality.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/CPUTest.h"
#include "game/flow/FpsTest.h"
#include "game/flow/InstantiateTest.h"
#include "game/flow/LoadSceneController.h"
#include "game/flow/PerformanceDetecting.h"

#include <string>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// A box that falls: what the creation test makes.
GameObject* BoxTemplate(engine::Scene& scene, GameObject* parent, const std::string& name,
                        const Vector3& size) {
    // The box is switched off itself, not just through its parents, so it stays inert when the
    // root wakes and does not fall as a test object.
    GameObject* box = GameObject::Create(name, scene);
    box->transform()->SetParent(parent->transform(), false);
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    box->AddComponent<engine::Rigidbody>();
    box->SetActive(false);
    return box;
}

engine::ui::Text* Text(engine::Scene& scene, GameObject* parent, const char* name,
                       const engine::Vector2& position) {
    GameObject* object = content::ui::Panel(scene, name, parent, position, {400.0f, 40.0f});
    auto* text = object->AddComponent<engine::ui::Text>();
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

} // namespace

// The first-run device test: the render group (frame rate and object creation) and the
// processor group, the result panel for weak devices, the progress, and the loaders of the
// menu and of the bonus game.
void BuildPerformanceDetecting(engine::Scene& scene) {
    // The camera keeps its default rotation and stands 12 back and 4 up, in front of the points
    // where boxes appear at z 0 and 4.
    GameObject* eye = GameObject::Create("Main Camera", scene);
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({0.0f, 4.0f, -12.0f});
    eye->AddComponent<engine::Camera>();

    GameObject* root = GameObject::Create("PerformanceDetecting", scene);
    root->SetActive(false); // woken once its groups are set
    auto* detecting = root->AddComponent<PerformanceDetecting>();

    // Both loaders hang under the inactive root, so each has its SceneToLoad before it can wake.
    GameObject* menu = GameObject::Create("MainMenuLoader", scene);
    menu->transform()->SetParent(root->transform());
    auto* menuLoader = menu->AddComponent<LoadSceneController>();
    menuLoader->SceneToLoad = Constants::Scenes::Menu;
    detecting->MainMenuLoader = menuLoader;
    GameObject* bonus = GameObject::Create("BonusGameLoader", scene);
    bonus->transform()->SetParent(root->transform());
    auto* bonusLoader = bonus->AddComponent<LoadSceneController>();
    bonusLoader->SceneToLoad = Constants::Scenes::CameraDemo;
    detecting->BonusGameLoader = bonusLoader;

    // Two tests share this object and form one group below: one for the frame rate, one that
    // creates boxes from the templates at the points.
    GameObject* render = GameObject::Create("Render", scene);
    render->transform()->SetParent(root->transform());
    auto* fps = render->AddComponent<FpsTest>();
    fps->DetectingTime = 3.0f;
    auto* creation = render->AddComponent<InstantiateTest>();
    creation->DetectingTime = 3.0f;
    creation->MaxObjectOnScene = 50;
    creation->InstantiateObjectsCount = 100.0f;
    creation->Result = 100.0f;
    GameObject* templates = GameObject::Create("Templates", scene);
    templates->transform()->SetParent(render->transform());
    creation->InstantiateObjects = {
        BoxTemplate(scene, templates, "SmallBox", {0.5f, 0.5f, 0.5f}),
        BoxTemplate(scene, templates, "Box", {1.0f, 1.0f, 1.0f}),
        BoxTemplate(scene, templates, "LongBox", {2.0f, 0.5f, 0.5f}),
    };
    // Two rows of two points, 6 above the origin. The floor's top lies at y 0, so the boxes have
    // room to fall before they land.
    const Vector3 points[] = {{-3, 6, 0}, {3, 6, 0}, {-3, 6, 4}, {3, 6, 4}};
    int n = 0;
    for (const Vector3& position : points) {
        // The name uses n before the increment and the rotation uses it after, so Point0 is turned
        // by 30 degrees and Point3 by 120. The differing angles keep the boxes from all falling in
        // the same pose.
        GameObject* point = GameObject::Create("Point" + std::to_string(n++), scene);
        point->transform()->SetParent(render->transform());
        point->transform()->SetPosition(position);
        point->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 30.0f * n, 0.0f));
        creation->InstantiatePoints.emplace_back(point->transform());
    }
    // The box is 1 thick and centred at -0.5, which puts its upper face at y 0. It reaches 20 to
    // each side, well past the outermost points at x 3 and z 4. It is not under the root, so it is
    // already active when the tests begin.
    GameObject* floor = GameObject::Create("Floor", scene);
    floor->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});

    GameObject* cpu = GameObject::Create("CPU", scene);
    cpu->transform()->SetParent(root->transform());
    auto* processor = cpu->AddComponent<CPUTest>();
    processor->DetectingTime = 2.0f;
    processor->InputPath = CpuTestInputAsset;

    // Needs the components made above; the list pairs each group's name with its tests, the two
    // rendering tests before the processor test.
    detecting->TestGroups = {{"Render", {fps, creation}}, {"CPU", {processor}}};

    GameObject* canvas = content::ui::Canvas(scene, "Canvas");
    GameObject* progress =
        content::ui::Panel(scene, "Progress", canvas, {0.0f, -200.0f}, {600.0f, 30.0f});
    progress->AddComponent<engine::ui::Image>();
    auto* bar = progress->AddComponent<engine::ui::Slider>();
    // The bar only reports progress, so the player must not be able to drag it.
    bar->SetInteractable(false);
    // The fill starts with no size of its own; its extent is left to the slider, which gets it as
    // fillRect.
    GameObject* fill = content::ui::Panel(scene, "Fill", progress, {0.0f, 0.0f}, {0.0f, 0.0f});
    fill->AddComponent<engine::ui::Image>();
    bar->fillRect = fill->GetComponent<engine::RectTransform>();
    detecting->ProgressBar = bar;
    detecting->ProgressText = Text(scene, canvas, "ProgressText", {0.0f, -150.0f});
    detecting->Test = Text(scene, canvas, "Memory", {0.0f, -250.0f});
    Text(scene, canvas, "Title", {0.0f, 200.0f})->SetText("正在检测设备性能……");

    GameObject* result =
        content::ui::Panel(scene, "ResultPanel", canvas, {0.0f, 0.0f}, {900.0f, 420.0f});
    result->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 0.9f));
    Text(scene, result, "Message", {0.0f, 100.0f})->SetText("您的设备性能较低，游戏可能不流畅。");
    // The buttons name their handlers as strings, so renaming PlayAnyway or PlayBonusGame in
    // PerformanceDetecting means changing them here too.
    content::ui::Button(scene, "PlayAnyway", result, "继续游戏", {-160.0f, -120.0f}, detecting,
                        "PlayAnyway");
    content::ui::Button(scene, "PlayBonusGame", result, "小游戏", {160.0f, -120.0f}, detecting,
                        "PlayBonusGame");
    // Hidden from the start, since the message is only for devices with a poor result; the
    // detector gets the panel to show it.
    result->SetActive(false);
    detecting->ResultPanel = result;

    root->SetActive(true);
}

} // namespace content::scenes
