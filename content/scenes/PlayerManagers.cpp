/*
 * Builds the player's HUD and the managers behind it, then wires the two together by pointers and
 * by handler names. BuildPlayerManagers finds the "UI" root, adds bars, crosshair, tabs, buttons
 * and screens under "Canvas/Game/Main", and hangs most managers on one "PlayerManagers" object
 * that receives those parts. RegisterPlayerTemplates has to run before it, since the message log
 * reads its row from a template registered there. The player's body should also exist by then,
 * because the weapon items are handed its WeaponController. RegisterPlayerResetSteps stands apart
 * from scene building and gives BaseProfile the names and callbacks it uses to clear player data.
 */
#include "content/scenes/PlayerManagers.h"
#include "content/scenes/Items.h"

#include "content/Layers.h"
#include "content/Masks.h"
#include "content/scenes/Bikes.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Robot.h"
#include "content/scenes/ShopRoom.h"
#include "content/scenes/UiBuilder.h"
#include "content/scenes/Vehicles.h"
#include "content/scenes/WeaponHud.h"
#include "content/scenes/Weapons.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/characters/AnimationController.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/LevelManager.h"
#include "game/characters/OnLevelUpEffectEnabler.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerInitializer.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PlayerSetuperHelper.h"
#include "game/characters/StatBar.h"
#include "game/characters/StatsManager.h"
#include "game/characters/TargetManager.h"
#include "game/characters/Transformer.h"
#include "game/characters/UpgradeManager.h"
#include "game/characters/UseMedic.h"
#include "game/core/BaseProfile.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/shop/StuffHelper.h"
#include "game/ui/DangerIndicator.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UIGame.h"
#include "game/ui/UISetUpHelper.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponManager.h"

#include <memory>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

// A child of that name, or a new stretched one.
GameObject* Node(engine::Scene& scene, const char* name, GameObject* parent) {
    // Looking first makes the call repeatable: BuildPlayerManagers asks for "Game" three times and
    // gets the same object, and nodes made earlier by another builder are reused instead of
    // doubled.
    if (engine::Transform* found = parent->transform()->Find(name)) {
        return found->gameObject();
    }
    return content::ui::Stretched(scene, name, parent);
}

// A display-only slider of 300 by 24: code sets its value and the player cannot drag it, because
// it is not interactable. The image on the object itself is the background, and the stretched
// "Fill" child is the part that shows the value.
engine::ui::Slider* Slider(engine::Scene& scene, const char* name, GameObject* parent,
                           const Vector2& position) {
    GameObject* object = content::ui::Panel(scene, name, parent, position, {300.0f, 24.0f});
    object->AddComponent<engine::ui::Image>();
    auto* slider = object->AddComponent<engine::ui::Slider>();
    slider->SetInteractable(false);
    GameObject* fill = content::ui::Stretched(scene, "Fill", object);
    fill->AddComponent<engine::ui::Image>();
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    return slider;
}

// Anchors and pivots the rectangle at a corner of its parent, its position kept as the
// offset from that corner.
void PinToCorner(GameObject* object, const Vector2& corner) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    // Read before the anchors and pivot move and written back after them, so the numbers stay
    // while their meaning changes. The health bar at {20, -20}, pinned to {0, 1}, ends with its
    // top-left corner 20 right of and 20 below the parent's top-left corner.
    const Vector2 offset = rect->anchoredPosition();
    rect->SetAnchorMin(corner);
    rect->SetAnchorMax(corner);
    rect->SetPivot(corner);
    rect->SetAnchoredPosition(offset);
}

// A stat bar: a slider whose fill takes the bar's colour and a "Blink" child that flashes.
void Bar(engine::Scene& scene, const char* name, GameObject* parent, const Vector2& position,
         const engine::Color& color,
         const std::shared_ptr<engine::RuntimeAnimatorController>& blink) {
    engine::ui::Slider* slider = Slider(scene, name, parent, position);
    GameObject* flash = content::ui::Stretched(scene, "Blink", slider->gameObject());
    // White with zero alpha, so the overlay covers the bar unseen until the animator raises its
    // alpha.
    flash->AddComponent<engine::ui::Image>()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto* animator = flash->AddComponent<engine::Animator>();
    // Without a controller the bar still shows its value and merely does not blink, so a missing
    // text asset does not stop the HUD from being built.
    if (blink) {
        animator->SetRuntimeAnimatorController(blink);
    }
    // The StatBar sits on the slider's own object, the one that carries the bar's name.
    // LinkPlayerHud finds that object by path and takes the StatBar straight from it, so moving
    // the component to a child would leave the player's stats without a display.
    auto* bar = slider->gameObject()->AddComponent<Game::Character::Stats::StatBar>();
    bar->DoSetColor = true;
    bar->BarColor = color;
    bar->slider = slider;
    bar->BlinkingAnimator = animator;
}

// Loaded once per HUD and shared by the four bars. Returns null after logging when the asset is
// absent, which Bar accepts.
std::shared_ptr<engine::RuntimeAnimatorController> BlinkController() {
    const engine::TextAsset* asset = engine::Resources::LoadText("Animators/StatBarBlink");
    if (asset == nullptr) {
        engine::Log::Error("Player HUD: no text asset Animators/StatBarBlink");
        return nullptr;
    }
    return engine::AnimatorControllerLoader::FromJson(asset->text);
}

// The upgrade screen's tabs, hidden until the screen opens.
std::vector<UpgradePanel> UpgradeTabs(engine::Scene& scene, GameObject* main) {
    // Run this once per scene: a second run would find the same "Upgrades" node and add another
    // full set of tabs under it.
    GameObject* screen = Node(scene, "Upgrades", main);
    screen->SetActive(false);
    std::vector<UpgradePanel> panels;
    // The order matters: the rows further down are placed by using PanelsList::Personage as an
    // index into the list made from this table. Personage is the fourth entry, index 3, so its
    // enum value has to be 3; a tab inserted ahead of it needs the same change in the enum.
    const std::pair<const char*, PanelsList> tabs[] = {
        {"MeleeWeapon", PanelsList::MeleeWeapon},
        {"RangeWeapon", PanelsList::RangeWeapon},
        {"Fly", PanelsList::Fly},
        {"Personage", PanelsList::Personage},
        {"Car", PanelsList::Car},
        {"Defence", PanelsList::Defence},
        {"Special", PanelsList::Special},
        {"Aircraft", PanelsList::Aircraft},
    };
    for (const auto& [name, type] : tabs) {
        GameObject* tab = content::ui::Stretched(scene, name, screen);
        UpgradePanel panel;
        panel.name = name;
        panel.type = type;
        panel.OnState = content::ui::Stretched(scene, "On", tab);
        panel.OffState = content::ui::Stretched(scene, "Off", tab);
        panels.push_back(panel);
    }
    // The character tab's rows: a raise button and a progress bar of the stat level each.
    using Game::Character::Stats::StatsList;
    // The rows hang under the tab's "On" child, so they appear and vanish with the tab's selected
    // state.
    GameObject* rows = panels[static_cast<std::size_t>(PanelsList::Personage)].OnState.get();
    // Rows are 80 high and step down by 100, which puts the four at 200, 100, 0 and -100 with gaps
    // of 20 between them.
    float y = 200.0f;
    for (StatsList stat : {StatsList::Health, StatsList::HealthRegeneration, StatsList::Stamina,
                           StatsList::StaminaRegeneration}) {
        GameObject* row = content::ui::Panel(scene, Game::Character::Stats::StatsListName(stat),
                                             rows, {0.0f, y}, {600.0f, 80.0f});
        y -= 100.0f;
        auto* element = row->AddComponent<UpgradeElement>();
        element->panel = PanelsList::Personage;
        element->stat = stat;
        element->progressBar = Slider(scene, "Progress", row, {-100.0f, 0.0f});
        // The bar counts stat levels in whole steps up to 5; a stat with more levels would need a
        // higher maximum here.
        element->progressBar->SetMaxValue(5.0f);
        element->progressBar->SetWholeNumbers(true);
        GameObject* button =
            content::ui::Panel(scene, "Raise", row, {220.0f, 0.0f}, {80.0f, 80.0f});
        element->ButtonImage = button->AddComponent<engine::ui::Image>();
        // The handler is bound by its name as text, so renaming UpgradeElement's method means
        // changing this string too; the compiler will not notice a mismatch.
        button->AddComponent<engine::ui::Button>()->onClick.AddPersistentListener(element,
                                                                                  "Upgrade");
    }
    return panels;
}

// A 120 by 120 button with an image but no label and no listener; the caller, or a manager later
// on, adds the click handler.
engine::ui::Button* PlainButton(engine::Scene& scene, const char* name, GameObject* parent,
                                const Vector2& position) {
    GameObject* object = content::ui::Panel(scene, name, parent, position, {120.0f, 120.0f});
    object->AddComponent<engine::ui::Image>();
    return object->AddComponent<engine::ui::Button>();
}

// The get-in, get-out and metro buttons with the kinds' icons; hidden until offered.
void InteractionButtons(engine::Scene& scene, GameObject* main, GameObject* managers) {
    // The get-in and get-out buttons share the spot {700, -100}, so the interactions manager has
    // to show one at a time. It holds pointers to the three buttons because they start inactive
    // and it must be able to switch them on.
    auto* interactions = managers->AddComponent<PlayerInteractionsManager>();
    interactions->GetInVehicleButton = content::ui::Button(
        scene, "GetInButton", main, "IN", {700.0f, -100.0f}, interactions, "GetIntoVehicle");
    // Wired by hand because its listener carries a further argument, false, besides the target and
    // the method name.
    engine::ui::Button* getOut = PlainButton(scene, "GetOutButton", main, {700.0f, -100.0f});
    getOut->onClick.AddPersistentListener(interactions, "GetOutFromVehicle", false);
    interactions->GetOutVehicleButton = getOut;
    // The metro manager wires its own handler to it.
    interactions->GetInMetroButton =
        PlainButton(scene, "GetInMetroButton", main, {700.0f, -200.0f});
    for (engine::ui::Button* button :
         {interactions->GetInVehicleButton.get(), getOut, interactions->GetInMetroButton.get()}) {
        button->gameObject()->SetActive(false);
    }
    // A reference, so the icons land in the manager itself; with a plain copy the assignments
    // below would be lost at the end of the function. Each vehicle kind gets its own flat colour.
    SpritesForGetInButton& sprites = interactions->GetInSprites;
    sprites.Car = content::ui::SolidSprite(engine::Color::blue, 16);
    sprites.Motorbike = content::ui::SolidSprite(engine::Color::red, 16);
    sprites.Bicycle = content::ui::SolidSprite(engine::Color::green, 16);
    sprites.Tank = content::ui::SolidSprite(engine::Color::gray, 16);
    sprites.Copter = content::ui::SolidSprite(engine::Color::yellow, 16);
    sprites.Mech = content::ui::SolidSprite(engine::Color::magenta, 16);
    sprites.Boat = content::ui::SolidSprite(engine::Color::cyan, 16);
}

// A bare marker at the scene's root. The yaw is in degrees about the vertical axis: 0 looks along
// +z, 180 along -z and -90 along -x, which turns the four points below towards the middle of the
// map.
GameObject* WorldPoint(engine::Scene& scene, const char* name, const engine::Vector3& position,
                       float yaw) {
    GameObject* point = GameObject::Create(name, scene);
    point->transform()->SetPositionAndRotation(position,
                                               engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    return point;
}

// The death manager's points (hospital, police, two ports by the lake) and its screen: the
// black screen, the message and the continue button over the HUD, switched by a panel
// manager of its own with the HUD's main panel open first.
void DeathScreen(engine::Scene& scene, GameObject* game, GameObject* main, GameObject* managers) {
    // A death manager already present on "Managers" is taken over and given the points and links
    // below; a new one is added just when there is none, so that the scene does not end up with
    // two of them handling one death.
    PlayerDieManager* death = nullptr;
    if (GameObject* owner = GameObject::Find("Managers")) {
        death = owner->GetComponent<PlayerDieManager>();
    }
    if (death == nullptr) {
        death = managers->AddComponent<PlayerDieManager>();
    }
    death->HospitalRessurectPoint = WorldPoint(scene, "HospitalRessurectPoint", {-30, 0, -30}, 0);
    death->PoliceRessurectPoint = WorldPoint(scene, "PoliceRessurectPoint", {-30, 0, 30}, 180);
    death->Ports = {WorldPoint(scene, "PortNorth", {47, 0, 30}, -90),
                    WorldPoint(scene, "PortSouth", {47, 0, -30}, -90)};
    death->DeadMessage = "你死了";
    death->BlackScreenLevel = 1.0f;

    // Both fields point at the HUD's animator, so the manager starts out regarding the HUD as the
    // panel in use and has something to switch away from when the dead panel opens.
    auto* panels = game->AddComponent<MenuPanelManager>();
    auto* hudPanel = main->AddComponent<engine::Animator>();
    panels->FirstOpen = hudPanel;
    panels->currentPanelAnimator = hudPanel;
    GameObject* deadPanel = content::ui::Stretched(scene, "DeadPanel", game);
    GameObject* black = content::ui::Stretched(scene, "BlackScreen", deadPanel);
    auto* blackImage = black->AddComponent<engine::ui::Image>();
    // Starts fully transparent, so opening the dead panel does not black out the game at once; the
    // death manager holds this image and can darken it.
    blackImage->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    GameObject* message =
        content::ui::Panel(scene, "DeadMessage", deadPanel, {0.0f, 100.0f}, {800.0f, 120.0f});
    auto* messageText = message->AddComponent<engine::ui::Text>();
    GameObject* continuePanel = content::ui::Stretched(scene, "DiePanel", deadPanel);
    content::ui::Button(scene, "ContinueButton", continuePanel, "继续", {0.0f, -200.0f}, death,
                        "Continue");
    // Hidden separately from the dead panel around it: activating that panel shows the message
    // while the continue button stays away until the death manager activates diePanel.
    continuePanel->SetActive(false);
    death->Links.MenuManager = panels;
    death->Links.DeadPanel = deadPanel->AddComponent<engine::Animator>();
    death->Links.BlackScreen = blackImage;
    death->Links.DeadMessageText = messageText;
    death->diePanel = continuePanel;
    deadPanel->SetActive(false);
}

// The message log: rows appear at the top centre of the HUD, copies of a pooled text row.
void MessageLog(engine::Scene& scene, GameObject* main, GameObject* managers) {
    GameObject* panel =
        content::ui::Panel(scene, "InGameLogPanel", main, {0.0f, 380.0f}, {800.0f, 200.0f});
    GameObject* start =
        content::ui::Panel(scene, "StartTextPosition", panel, {0.0f, 80.0f}, {800.0f, 40.0f});
    auto* log = managers->AddComponent<InGameLogManager>();
    // The sample is the Text on the template itself, so InGameLogRow must be registered first. The
    // marker built above has the same 800 by 40 size as that row and gives the log the place where
    // rows start.
    log->TextSample =
        engine::World::Current().GetTemplate(InGameLogRow)->GetComponent<engine::ui::Text>();
    log->InGameLogPanel = panel;
    log->StartTextPosition = start->GetComponent<engine::RectTransform>();
    log->StartedShowTime = 0.5f;
    log->MessageLifeTime = 3.0f;
}

// The medicine kit button with its count, under the HUD's main panel. The kits are the bought
// count of the medicine item (a kind of ammunition), so the scene gets a shop when it has none.
GameItemAmmo* MedicKit(engine::Scene& scene, GameObject* game, GameObject* main,
                       GameObject* managers) {
    if (ShopManager::Instance() == nullptr) {
        managers->AddComponent<ShopManager>();
    }
    auto* medicine =
        AddItem<GameItemAmmo>(scene, ItemCategory(scene, MedicineCategory, ItemsTypes::Medicine),
                              "MedicineKit", MedicineItemID, ItemsTypes::Medicine);
    // The kit is an ammunition item with a medical type, so its stock is counted like rounds of a
    // weapon. UseMedic below gets the same item, which keeps the button's count and the purchases
    // on one number.
    medicine->AmmoType = AmmoTypes::医疗包;
    medicine->ShopVariables.MaxAmount = 0;
    auto* medic = managers->AddComponent<UseMedic>();
    medic->MedicineGameItem = medicine;
    medic->UI = GameObject::Find("UI");
    medic->MenuPanelManager = game;
    engine::ui::Button* button =
        content::ui::Button(scene, "MedicButton", main, "+", {-700.0f, -300.0f}, medic, "Use");
    // A child of the button, so the count moves and hides together with it.
    GameObject* count = content::ui::Panel(scene, "MedicCount", button->gameObject(),
                                           {90.0f, 30.0f}, {60.0f, 40.0f});
    medic->t_MedicCount = count->AddComponent<engine::ui::Text>();
    // Returned because BuildAmmunition needs this same item; making a second one there would split
    // the stock.
    return medicine;
}

// The warning panel (the flight ceiling's), hidden until something activates it.
void Danger(engine::Scene& scene, GameObject* main, GameObject* managers) {
    GameObject* panel =
        content::ui::Panel(scene, "DangerIndicator", main, {0.0f, 200.0f}, {800.0f, 60.0f});
    // The panel lies across the HUD, so it must let touches through to whatever is under it.
    panel->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
    GameObject* message = content::ui::Stretched(scene, "Message", panel);
    // The component lives on the managers' object and not on the panel, so it stays active while
    // the panel is switched off.
    auto* indicator = managers->AddComponent<DangerIndicator>();
    indicator->Panel = panel;
    indicator->Text = message->AddComponent<engine::ui::Text>();
    panel->SetActive(false);
}

} // namespace

// Callable without the rest of the HUD, for a scene that just needs the stored values. If this
// component sat on "PlayerManagers", the removal of a duplicate would take the other managers down
// with it.
void BuildPlayerValues(engine::Scene& scene) {
    // On its own object: a second one (in "Game" after "Menu") destroys its object.
    GameObject::Create("PlayerInfoManager", scene)->AddComponent<PlayerInfoManager>();
}

void BuildPlayerManagers(engine::Scene& scene) {
    // Comes before the HUD check, so the player's values exist even when there is no "UI" root and
    // the function gives up early.
    BuildPlayerValues(scene);
    GameObject* hud = GameObject::Find("UI");
    if (hud == nullptr) {
        engine::Log::Error("Player HUD: no UI root");
        return;
    }
    // The weapon HUD made it before the player's body.
    auto* ui = hud->GetComponent<UIGame>();
    if (ui == nullptr) {
        ui = hud->AddComponent<UIGame>();
    }
    GameObject* canvas = Node(scene, "Canvas", hud);
    // These names form the path "Canvas/Game/Main" that LinkPlayerHud searches from the "UI" root;
    // renaming a node here breaks those lookups at run time.
    GameObject* main = Node(scene, "Main", Node(scene, "Game", canvas));

    // The bars in the top-left corner and the standing in the top-right one, on every screen
    // size the HUD's pixels fit.
    const auto blink = BlinkController();
    // Bars are 24 high and spaced 30 apart, leaving gaps of 6. LinkPlayerHud looks these three up
    // by name, so it has to run after this function.
    Bar(scene, "HealthBar", main, {20.0f, -20.0f}, engine::Color::red, blink);
    Bar(scene, "StaminaBar", main, {20.0f, -50.0f}, engine::Color::yellow, blink);
    Bar(scene, "ShieldBar", main, {20.0f, -80.0f}, engine::Color::cyan, blink);
    for (const char* bar : {"HealthBar", "StaminaBar", "ShieldBar"}) {
        PinToCorner(main->transform()->Find(bar)->gameObject(), {0.0f, 1.0f});
    }
    // The boss's health along the top, hidden until a boss shows it.
    Bar(scene, "BossHpBar", main, {-150.0f, -20.0f}, engine::Color::magenta, blink);
    GameObject* bossBar = main->transform()->Find("BossHpBar")->gameObject();
    PinToCorner(bossBar, {0.5f, 1.0f});
    bossBar->SetActive(false);
    ui->BossHpBar = bossBar;
    engine::ui::Slider* stars = Slider(scene, "CopRelationSlider", main, {-20.0f, -20.0f});
    engine::ui::Slider* standing = Slider(scene, "CopRelationSubSlider", main, {-20.0f, -50.0f});
    // With the pivot at the right-hand corner too, an offset of -20 puts the slider's right edge
    // 20 inside the parent's right edge, and the bar extends leftwards from there.
    PinToCorner(stars->gameObject(), {1.0f, 1.0f});
    PinToCorner(standing->gameObject(), {1.0f, 1.0f});

    // An empty rectangle with the crosshair's place and size. TargetManager gets it as the
    // starting point, which stays put while the crosshair itself is moved.
    GameObject* home =
        content::ui::Panel(scene, "CrosshairStart", main, {0.0f, 0.0f}, {64.0f, 64.0f});
    GameObject* crosshair =
        content::ui::Panel(scene, "Crosshair", main, {0.0f, 0.0f}, {64.0f, 64.0f});
    auto* crosshairImage = crosshair->AddComponent<engine::ui::Image>();
    // The crosshair starts in the middle of the screen and would otherwise catch touches meant for
    // the controls or the view.
    crosshairImage->SetRaycastTarget(false);
    GameObject* toggleObject =
        content::ui::Panel(scene, "AutoAimToggle", main, {700.0f, 380.0f}, {80.0f, 80.0f});
    toggleObject->AddComponent<engine::ui::Image>();
    auto* toggle = toggleObject->AddComponent<engine::ui::Toggle>();
    toggle->SetInteractable(false); // shows the setting; the button beside it switches it

    auto* links = hud->AddComponent<UISetUpHelper>();
    links->Panels = UpgradeTabs(scene, main);

    GameObject* managers = GameObject::Create("PlayerManagers", scene);
    auto* factions = managers->AddComponent<FactionsManager>();
    factions->CopRelationSlider = stars;
    factions->CopRelationSubSlider = standing;
    // A missing table is logged and the build goes on; the factions manager then simply has no
    // table loaded.
    if (const engine::TextAsset* table = engine::Resources::LoadText("Data/Factions")) {
        factions->LoadFactionsTable(table->text);
    } else {
        engine::Log::Error("FactionsManager: no text asset Data/Factions");
    }

    auto* targeting = managers->AddComponent<TargetManager>();
    targeting->ShootingLayerMask = masks::ShootingLayerMask;
    targeting->AimingLayerMask = masks::AimingLayerMask;
    targeting->CrosshairImage = crosshairImage;
    targeting->CrosshairStart = home->transform();
    targeting->AutoAimToggle = toggle;
    content::ui::Button(scene, "AutoAimButton", main, "AUTO", {700.0f, 300.0f}, targeting,
                        "ChangeAutoAim");

    managers->AddComponent<LevelManager>();
    auto* upgrades = managers->AddComponent<UpgradeManager>();
    // Fills the manager's list from the constant array, whatever its length. The bare name in the
    // parentheses is that array, not the member of the same name on the left.
    upgrades->LevelPerStatLevel.assign(std::begin(LevelPerStatLevel), std::end(LevelPerStatLevel));
    // The set-up helper and the upgrade manager work on the same tab objects, which is why the
    // tabs are built once and passed on.
    upgrades->Panels = links->Panels;
    GameObject* effect =
        content::ui::Panel(scene, "LevelUpEffect", main, {0.0f, 300.0f}, {400.0f, 100.0f});
    effect->AddComponent<engine::ui::Image>();
    managers->AddComponent<OnLevelUpEffectEnabler>()->Effect = effect;
    BuildWeaponManager(scene, *managers);

    MessageLog(scene, main, managers);
    InteractionButtons(scene, main, managers);
    DeathScreen(scene, Node(scene, "Game", canvas), main, managers);
    // The order of these steps counts: categories come first, then the medicine item filed under
    // one of them, then the ammunition, which takes that item as an argument.
    BuildItemCategories(scene);
    GameItemAmmo* medicine = MedicKit(scene, Node(scene, "Game", canvas), main, managers);
    BuildAmmunition(scene, medicine);
    GameObject* player = GameObject::Find(PlayerObject);
    // The items are tied to the weapon controller on the player's root object. With no body in the
    // scene a null controller is passed instead, so build the body first if its weapons should be
    // linked.
    BuildWeaponItems(scene, player != nullptr ? player->GetComponent<WeaponController>() : nullptr);
    Danger(scene, main, managers);
    BuildVehicles(scene);
    BuildBikes(scene);
}

// Vehicles are registered ahead of the robots because a robot looks up its vehicle form by name
// while it is built. The builder functions keep a reference to the world, so it must outlive their
// use.
void RegisterPlayerTemplates(engine::World& world) {
    RegisterVehicleTemplates(world);
    RegisterBikeTemplates(world);
    RegisterRobotCarForm(world);
    RegisterBallRobot(world);
    world.RegisterTemplate(InGameLogRow, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({800.0f, 40.0f});
        root.AddComponent<engine::ui::Text>();
    });
    // Built by hand instead of through BuildRobot: the bones and meshes sit directly on the root,
    // with no separate "Robot" child, so the root itself is passed wherever a model is asked for.
    world.RegisterTemplate(AlternativePlayer, [&world](GameObject& root) {
        root.SetLayer(layers::Character);
        root.SetTag("Player");
        auto* rigidbody = root.AddComponent<engine::Rigidbody>();
        rigidbody->SetMass(120.0f);
        // Locks rotation on the three axes, whereas the default robot leaves the vertical one free
        // for physics.
        rigidbody->SetFreezeRotation(true);
        auto* capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule->SetHeight(2.2f);
        capsule->SetRadius(0.4f);
        // Half of the 2.2 height, which keeps the feet at the object's origin; change the two
        // together or the body will float or sink.
        capsule->SetCenter({0.0f, 1.1f, 0.0f});
        BuildRobotBones(root);
        // A heavier robot; its health comes from the stat table like the default one's.
        auto* body = root.AddComponent<Game::Character::CharacterController::Player>();
        body->Faction = Game::Character::CharacterController::Faction::Player;
        body->Ragdoll = world.GetTemplate("PlayerRagdoll");
        body->stats.upgradeValues = Game::Character::Stats::UpgradeList::Load("Data/UpgradeList");
        auto* animation =
            root.AddComponent<Game::Character::CharacterController::AnimationController>();
        auto* holder = root.AddComponent<WeaponController>();
        PlayerWeaponSet(root, *holder);
        auto* stuff = root.AddComponent<StuffHelper>();
        DressStuffHelper(*stuff, root);
        // Its own body, painted apart from the default robot's.
        stuff->PaintMaterial = BuildRobotBodyMeshes(root);
        stuff->PaintMaterial->SetColor(engine::Color(0.8f, 0.45f, 0.2f, 1.0f));
        // Stores the tint under the named property "Color" as well. Reading it back from the
        // material keeps the two entries equal when the tint above is edited.
        stuff->PaintMaterial->SetColor("Color", stuff->PaintMaterial->color());
        body->DummyInShop = AddShopDummy(root, AlternativeDummyName);
        root.AddComponent<Transformer>();
        // The body switches its agent off; it only plans a walk to a car door.
        auto* agent = root.AddComponent<engine::NavMeshAgent>();
        // With both updates off the agent may plan a path without dragging the transform along,
        // leaving the body's movement to the rigidbody and the animation.
        agent->SetUpdatePosition(false);
        agent->SetUpdateRotation(false);
        agent->SetEnabled(false);
        body->agent = agent;
        // Comes last because it gathers pointers to the components added above, the starting
        // points for the body's set-up.
        auto* helper = root.AddComponent<PlayerSetuperHelper>();
        helper->PlayerScript = body;
        helper->WeaponController = holder;
        helper->AnimationController = animation;
        helper->Initializer = root.AddComponent<PlayerInitializer>();
        helper->CameraModeType = Game::Character::Modes::Modes::Type::ThirdPerson;
    });
}

// BaseProfile reaches the player's classes through these slots and needs no direct knowledge of
// them. The callbacks capture nothing and call static functions, so a reset does not depend on a
// manager pointer kept from an earlier scene. Register them before the first reset is asked for.
void RegisterPlayerResetSteps() {
    BaseProfile::SetResetNames(BaseProfile::ResetStage::StatsNames,
                               Game::Character::Stats::StatsListNames());
    BaseProfile::SetResetStep(BaseProfile::ResetStage::PlayerRelations,
                              [] { FactionsManager::ClearPlayerRelations(); });
    BaseProfile::SetResetStep(BaseProfile::ResetStage::PlayerInfo,
                              [] { PlayerInfoManager::ClearPlayerInfo(); });
    // The bought counts are the ammunition reserves too: a new game starts with none.
    BaseProfile::SetResetStep(BaseProfile::ResetStage::BoughtItems,
                              [] { ShopManager::ClearBI(false); });
    BaseProfile::SetResetStep(BaseProfile::ResetStage::Loadout,
                              [] { PlayerStoreProfile::ClearLoadout(); });
}

} // namespace content::scenes
