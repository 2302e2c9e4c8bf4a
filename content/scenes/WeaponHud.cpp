// The weapon icon and ammunition text of the HUD, the weapon-choice panel and the shot
// effects; sizes and colours are choices.
#include "content/scenes/WeaponHud.h"

#include "content/scenes/UiBuilder.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/ChooseWeaponPanel.h"
#include "game/ui/UIGame.h"
#include "game/weapons/GunSFX.h"
#include "game/weapons/UIWeaponHelper.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponManager.h"

#include <memory>
#include <string>

namespace content::scenes {

namespace {

using engine::GameObject;

// Builds the weapon part of the game HUD and the manager of the shot effects, and ties them
// together through object paths. BuildWeaponHud finds or makes the UI/Canvas/Game branch and puts
// the choice panel and the weapon widget in it. LinkWeaponHud later looks up the text and the icon
// by full path and stores their components in a controller, and BuildWeaponManager fetches the
// panel from the same tree. The three steps share nothing but those object names, so the HUD must
// be built first, and a renamed node leaves its link unset without an error.
GameObject* Found(GameObject* parent, const char* name) {
    // The name may also be a path with slashes, as BuildWeaponManager passes one; a miss is handed
    // on as null.
    engine::Transform* found = parent->transform()->Find(name);
    return found != nullptr ? found->gameObject() : nullptr;
}

// A child of that name, or a new stretched one.
GameObject* Node(engine::Scene& scene, const char* name, GameObject* parent) {
    // Reusing a child lets several builders add to the same Canvas, Game and Main nodes without
    // twins that a path look-up could confuse. A found node comes back as it is, with its anchors
    // untouched.
    if (GameObject* found = Found(parent, name)) {
        return found;
    }
    GameObject* object = content::ui::Panel(scene, name, parent, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* rect = object->GetComponent<engine::RectTransform>();
    // With the zero size given above, anchors at the parent's two opposite corners make the node
    // cover the parent and follow its size.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    return object;
}

// One button of the panel: the slot's icon, and the watermark over an empty or locked slot.
void SlotButton(engine::Scene& scene, GameObject* panel, int index,
                const std::shared_ptr<engine::Sprite>& emptyIcon) {
    const std::string name = "Slot" + std::to_string(index);
    // Positions start at -500 and step by 200, so six slots land on -500, -300, -100, 100, 300 and
    // 500, a row centred on the panel with gaps of 40 between the 160 wide buttons. Another slot
    // count would need another start value to stay centred.
    GameObject* object = content::ui::Panel(
        scene, name, panel, {-500.0f + 200.0f * static_cast<float>(index), 0.0f}, {160.0f, 160.0f});
    // This image gives the button its area for pointer hits; the icon and the watermark on top
    // have their raycast target switched off, so hits land here.
    object->AddComponent<engine::ui::Image>();
    auto* button = object->AddComponent<engine::ui::Button>();
    auto* helper = object->AddComponent<UIWeaponHelper>();
    // The click is bound by a string, so renaming the helper's method would still compile and has
    // to be repeated here.
    button->onClick.AddPersistentListener(helper, "OnClick");
    helper->RelatedSlotIndex = index;
    helper->EmptySlotIcon = emptyIcon;
    GameObject* icon =
        content::ui::Panel(scene, "WeaponIcon", object, {0.0f, 0.0f}, {120.0f, 120.0f});
    auto* iconImage = icon->AddComponent<engine::ui::Image>();
    iconImage->SetRaycastTarget(false);
    helper->WeaponIcon = iconImage;
    // Made after the icon, so as the later sibling it is drawn over it. Half-transparent black at
    // the full 160 size dims the whole button instead of hiding it.
    GameObject* mark =
        content::ui::Panel(scene, "WaterMark", object, {0.0f, 0.0f}, {160.0f, 160.0f});
    auto* markImage = mark->AddComponent<engine::ui::Image>();
    markImage->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    markImage->SetRaycastTarget(false);
    helper->WaterMark = mark;
}

// A small burst of particles that plays when the effect emits.
GunSFX* Burst(engine::Scene& scene, GameObject& parent, const char* name,
              const engine::Color& color) {
    // Two levels: the named outer object carries the returned GunSFX, and its child carries the
    // particles. GunSFX is added last, when the child is already in place.
    GameObject* object = GameObject::Create(name, scene);
    object->transform()->SetParent(parent.transform(), false);
    GameObject* child = GameObject::Create("Burst", scene);
    child->transform()->SetParent(object->transform(), false);
    auto* particles = child->AddComponent<engine::ParticleSystem>();
    auto& main = particles->main();
    // Without looping, play on awake or a rate over time, the burst below is the one source of
    // particles, and it waits until the system is started.
    main.loop = false;
    main.playOnAwake = false;
    main.duration = 0.1f;
    // At speed 2 for 0.05 s a particle travels 0.1, as much as its own size, so the burst stays
    // close to its origin.
    main.startLifetime = 0.05f;
    main.startSpeed = 2.0f;
    main.startSize = 0.1f;
    main.startColor = color;
    // In world space, particles already in the air stay where they are when the effect object is
    // moved.
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    particles->emission().rateOverTime = 0.0f;
    particles->emission().bursts = {engine::ParticleSystem::Burst{0.0f, 6.0f, 1, 0.01f, 1.0f}};
    return object->AddComponent<GunSFX>();
}

} // namespace

// The panel is built before the weapon icon because the icon's click listener needs the panel's
// component. Without a UI root nothing is built, and LinkWeaponHud then leaves the holder's fields
// as they were.
void BuildWeaponHud(engine::Scene& scene) {
    GameObject* hud = GameObject::Find("UI");
    if (hud == nullptr) {
        engine::Log::Error("Weapon HUD: no UI root");
        return;
    }
    if (hud->GetComponent<UIGame>() == nullptr) {
        hud->AddComponent<UIGame>();
    }
    // The inner call runs first, so Canvas exists before Game is looked up under it. These names
    // spell the paths in the header and must change together with them.
    GameObject* game = Node(scene, "Game", Node(scene, "Canvas", hud));
    GameObject* main = Node(scene, "Main", game);

    // The choice panel over the whole screen, hidden until the weapon icon opens it.
    GameObject* panel = Node(scene, "WeaponPanel", game);
    auto* choice = panel->AddComponent<ChooseWeaponPanel>();
    const auto emptyIcon = content::ui::SolidSprite(engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    for (int i = 0; i < WeaponPanelSlots; ++i) {
        SlotButton(scene, panel, i, emptyIcon);
    }
    // Switched off once the slots are attached: they disappear with the parent and return with it,
    // keeping their own active state.
    panel->SetActive(false);

    // In this box of height 200 the icon covers -30 to 90 and the text -90 to -50, so the two
    // neither overlap nor stick out.
    GameObject* weapon =
        content::ui::Panel(scene, "Weapon", main, {450.0f, 400.0f}, {160.0f, 200.0f});
    GameObject* icon = content::ui::Panel(scene, "Icon", weapon, {0.0f, 30.0f}, {120.0f, 120.0f});
    icon->AddComponent<engine::ui::Image>();
    icon->AddComponent<engine::ui::Button>()->onClick.AddPersistentListener(choice, "OpenPanel");
    GameObject* ammo =
        content::ui::Panel(scene, "AmmoText", weapon, {0.0f, -70.0f}, {160.0f, 40.0f});
    auto* text = ammo->AddComponent<engine::ui::Text>();
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->SetRaycastTarget(false);
    // The component is disabled but its object stays active, so LinkWeaponHud can still find it by
    // path.
    text->SetEnabled(false);
}

// The two look-ups are independent: a missing node leaves its own field unchanged and does not
// stop the other.
void LinkWeaponHud(WeaponController& holder) {
    if (GameObject* text = GameObject::Find(WeaponAmmoText)) {
        holder.AmmoText = text->GetComponent<engine::ui::Text>();
    }
    if (GameObject* icon = GameObject::Find(WeaponIcon)) {
        holder.WeaponImage = icon->GetComponent<engine::ui::Image>();
    }
}

// The bullet trace template must be registered before this runs, because it is instantiated
// without condition. The fists template and the HUD are optional: without them their fields are
// left alone.
void BuildWeaponManager(engine::Scene& scene, GameObject& managers) {
    GameObject* flash = GameObject::Create("FlashLight", scene);
    flash->transform()->SetParent(managers.transform(), false);
    auto* light = flash->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Point);
    light->SetRange(6.0f);
    light->SetColor(engine::Color(1.0f, 0.8f, 0.5f, 1.0f));

    auto* weapons = managers.AddComponent<WeaponManager>();
    weapons->FlashLight = light;
    weapons->GunShotSfx =
        Burst(scene, managers, "GunShotSfx", engine::Color(1.0f, 0.8f, 0.4f, 1.0f));
    weapons->LaserShotSfx = Burst(scene, managers, "LaserShotSfx", engine::Color::blue);
    weapons->AlternativeLaserShotSfx =
        Burst(scene, managers, "AlternativeLaserShotSfx", engine::Color::red);
    weapons->DoFlash = true;
    weapons->FlashDuration = 0.1f;
    // The default weapon is the component on the template itself, not on an instance made for the
    // scene.
    if (GameObject* fists = engine::World::Current().GetTemplate(FistsTemplate)) {
        weapons->DefaultWeapon = fists->GetComponent<Weapon>();
    }
    // The scene's trace, for a trace call without a template of its own.
    GameObject* trace = engine::World::Current().Instantiate(
        *engine::World::Current().GetTemplate(BulletTraceTemplate), managers.transform());
    trace->SetName("TraceSFX");
    // The panel is hidden, so it is looked up from the HUD root.
    if (GameObject* hud = GameObject::Find("UI")) {
        // The path is relative to the UI root, so it is the header's WeaponPanel path without its
        // first part.
        weapons->chooseWeaponPanel = Found(hud, "Canvas/Game/WeaponPanel");
    }
}

} // namespace content::scenes
