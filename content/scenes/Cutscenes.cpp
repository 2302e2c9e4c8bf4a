/*
 * Builds what a cutscene needs: an inert camera mode template, the HUD panel it is shown on, and
 * the object tree under a metro station that holds one cutscene. StationCutscene fills a manager
 * with frames in the order they are pushed, and each frame lists the components that act during
 * it. The camera holds in those frames look up the registered mode template, so
 * RegisterCutsceneTemplates has to run before any station cutscene is built. BuildCutscenePanel
 * hangs its nodes under the HUD's game node and takes the panel manager found there.
 */
#include "content/scenes/Cutscenes.h"

#include "content/scenes/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/EmptyCameraMode.h"
#include "game/camera/EmptyConfig.h"
#include "game/missions/AnimatePanel.h"
#include "game/missions/CustscenCameraControl.h"
#include "game/missions/CutsceneManager.h"
#include "game/missions/CutscenePanel.h"
#include "game/missions/CutscenePlayerMoveToPoint.h"
#include "game/ui/MenuPanelManager.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
namespace GC = Game::GlobalComponent;

// The position is local to the parent, so a whole cutscene moves and turns with its station.
GameObject* Child(engine::Scene& scene, GameObject& parent, const char* name, const Vector3& at) {
    GameObject* child = GameObject::Create(name, scene);
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->SetLocalPosition(at);
    return child;
}

// The hold keeps a transform rather than a position, so several holds can share one camera point.
// When the mode template is not registered, CameraMode stays unset and nothing is logged here.
GC::CustscenCameraControl* CameraHold(GameObject& owner, engine::Transform* position) {
    auto* hold = owner.AddComponent<GC::CustscenCameraControl>();
    hold->Name = "Camera";
    hold->CameraPosition = position;
    if (GameObject* mode = engine::World::Current().GetTemplate(CutsceneCameraTemplate)) {
        hold->CameraMode = mode->GetComponent<Game::Character::Modes::CameraMode>();
    }
    return hold;
}

// Both colours are black and only alpha differs, so the fade goes from clear to opaque without a
// tint on the way.
GC::AnimatePanel* Fade(GameObject& owner) {
    auto* fade = owner.AddComponent<GC::AnimatePanel>();
    fade->Name = "Fade";
    fade->IsMainAction = true;
    fade->StartColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    fade->EndColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    fade->TimeOut = 1.5f;
    fade->Speed = 2.0f;
    return fade;
}

// Spreads the rect to its parent's corners. The callers create the panel with zero size and
// offset, so the result covers the parent exactly. The object must already have a RectTransform,
// because the pointer is used unchecked; it is returned so that the call can wrap the creation.
GameObject* Stretch(GameObject* object) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    return object;
}

} // namespace

void RegisterCutsceneTemplates(engine::World& world) {
    // A mode that leaves the camera to the cutscene's hold.
    world.RegisterTemplate(CutsceneCameraTemplate, [](GameObject& root) {
        // The mode comes with a config of its own kind, so both components are put on the same
        // root.
        root.AddComponent<Game::Character::Config::EmptyConfig>();
        root.AddComponent<Game::Character::Modes::EmptyCameraMode>();
    });
}

void BuildCutscenePanel(engine::Scene& scene) {
    GameObject* game = GameObject::Find("UI/Canvas/Game");
    // Both lookups end in the same null check: a missing node and a node without the manager are
    // reported alike, and nothing has been created by then.
    auto* panels = game != nullptr ? game->GetComponent<MenuPanelManager>() : nullptr;
    if (panels == nullptr) {
        engine::Log::Error("Cutscenes: no HUD panel manager on UI/Canvas/Game");
        return;
    }
    // The panel itself stays active, so that it is the instance from the start; the switcher
    // shows and hides its screen.
    GameObject* node = Stretch(content::ui::Panel(scene, "CutscenePanel", game, {}, {}));
    auto* panel = node->AddComponent<GC::CutscenePanel>();
    GameObject* screen = Stretch(content::ui::Panel(scene, "Screen", node, {}, {}));
    // The animator goes on the child screen and the CutscenePanel on the parent node, so switching
    // the screen off leaves the panel component active.
    panel->CutsceneAnimator = screen->AddComponent<engine::Animator>();
    // What the fade darkens; clear until then, and no touch stops at it.
    auto* image = screen->AddComponent<engine::ui::Image>();
    image->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    image->SetRaycastTarget(false);
    panel->MenuManager = panels;
    // The manager's first panel is preferred. When it has none yet, the Main node's animator is
    // used instead; if Main is missing too, mainAnimator stays unset and the build still goes on.
    panel->mainAnimator = panels->FirstOpen;
    if (!panel->mainAnimator) {
        if (GameObject* main = GameObject::Find("UI/Canvas/Game/Main")) {
            panel->mainAnimator = main->GetComponent<engine::Animator>();
        }
    }
    screen->SetActive(false);
}

// An entry gets two frames, ToPlatform and then Fade; an exit gets Fade alone. The result is typed
// as a plain component, so callers need no game header to keep it.
engine::Component* StationCutscene(engine::Scene& scene, GameObject& station, bool entry) {
    // The root sits at the station's own origin, so the camera and platform offsets below are in
    // effect measured from the station.
    GameObject* root = Child(scene, station, entry ? "EnterCutscene" : "ExitCutscene", {});
    auto* manager = root->AddComponent<GC::CutsceneManager>();
    // Up the street from the stairs, looking down at the player.
    GameObject* camera = Child(scene, *root, "CameraPoint", {-4.0f, 1.0f, -6.0f});
    if (entry) {
        // The platform: the middle of the station's ground, down its stairs.
        GameObject* platform = Child(scene, *root, "Platform", {0.0f, -3.0f, 0.0f});
        GameObject* walkObject = Child(scene, *root, "Walk", {});
        auto* walk = walkObject->AddComponent<GC::CutscenePlayerMoveToPoint>();
        walk->Name = "Walk";
        // Each frame built here has one component marked as the main action, the walk or the fade,
        // and sets EndMainAction; the camera hold beside it is left unmarked.
        walk->IsMainAction = true;
        walk->EndPosition = platform->transform();
        walk->DistanceToPoint = 0.75f;
        GC::CutsceneManager::Frame toPlatform;
        toPlatform.Name = "ToPlatform";
        // The hold shares the walk's object. The fade frame gets a second hold of its own aimed at
        // the same camera point, so the view does not jump when the frames change.
        toPlatform.Scenes = {walk, CameraHold(*walkObject, camera->transform())};
        toPlatform.Time = 8.0f;
        toPlatform.EndMainAction = true;
        // The list takes a copy, so every field of the frame must be set before this line.
        manager->Scenes.push_back(toPlatform);
    }
    GameObject* fadeObject = Child(scene, *root, "Fade", {});
    GC::CutsceneManager::Frame fade;
    fade.Name = "Fade";
    fade.Scenes = {Fade(*fadeObject), CameraHold(*fadeObject, camera->transform())};
    fade.Time = 4.0f;
    fade.EndMainAction = true;
    manager->Scenes.push_back(fade);
    return manager;
}

} // namespace content::scenes
