/*
 * Builds the achievements twice from one shared list: as children of a hub template that the menu
 * reads, and as live objects under the game's managers. RegisterAchievementTemplates has to run
 * first, since the two build functions fetch the line template by name, and the menu also fetches
 * the hub template. BuildMenuAchievements adds a hidden panel plus the buttons that switch to and
 * from it. BuildAchievements adds the live set, the pop-up and the pause menu's list. Both check
 * their anchor objects first and log an error instead of building when one is absent.
 */
#include "content/scenes/Achievements.h"

#include "content/scenes/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/missions/CarThiefAchievement.h"
#include "game/missions/DieAchievment.h"
#include "game/missions/DrownTankAchievement.h"
#include "game/missions/GetGildaneCollectionAchievement.h"
#include "game/missions/GetLevellAchievement.h"
#include "game/missions/GetQuorvialCollectionAchievement.h"
#include "game/missions/GetStoreAchievement.h"
#include "game/missions/GetTarvikCollectionAchievement.h"
#include "game/missions/KillAchievement.h"
#include "game/missions/SuicideAchievment.h"
#include "game/missions/TaxiDriverAchievement.h"
#include "game/quests/AchievementPanelItem.h"
#include "game/quests/AchievmentPanel.h"
#include "game/quests/AchievmentsViewController.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/UniversalReward.h"
#include "game/ui/MenuPanelManager.h"

#include <memory>
#include <string>

namespace content::scenes {

namespace {

using engine::GameObject;
using Reward = Game::GlobalComponent::Qwest::UniversalReward;

// With gems set, the same amount field is counted in gems: Money(5, true) is a reward of 5 gems,
// Money(1000) one of 1000 money.
std::shared_ptr<Reward> Money(int amount, bool gems = false) {
    auto reward = std::make_shared<Reward>();
    reward->MoneyReward = amount;
    reward->RewardInGems = gems;
    return reward;
}

// One achievement object of kind T under the holder; the name is its save key.
template <class T>
T* Add(GameObject& holder, const char* name, const char* description, const engine::Color& icon,
       std::shared_ptr<Reward> reward) {
    // T must offer the four achievement fields assigned below. The object and the achievement take
    // the same name, so renaming an entry also changes the key its progress is saved under.
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(holder.transform(), false);
    auto* achievement = object->AddComponent<T>();
    achievement->achievementName = name;
    achievement->achievementDiscription = description;
    achievement->achievementPicture = content::ui::SolidSprite(icon);
    achievement->Rewards = std::move(reward);
    return achievement;
}

// The one set of achievements, so that the game's list and the menu's list name the same.
void AchievementSet(GameObject& holder) {
    const engine::Color red(0.8f, 0.2f, 0.2f, 1.0f);
    const engine::Color gold(0.9f, 0.75f, 0.2f, 1.0f);
    const engine::Color blue(0.2f, 0.4f, 0.9f, 1.0f);
    const engine::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    // Counts in the descriptions are display text. This function hands no number such as 100 or 30
    // to the components, so changing the wording here does not change a target.
    Add<KillAchievement>(holder, "Terminator", "Kill 100 people", red, Money(1000));
    Add<GetStoreAchievement>(holder, "Shopaholic", "Buy 10 things in the shop", gold,
                             Money(5, true));
    // The null reward is deliberate input: this entry gets no reward object, while the others in
    // the set carry one.
    Add<DieAchievment>(holder, "Immortal", "Die 30 times", grey, nullptr);
    Add<GetLevellAchievement>(holder, "Veteran", "Reach level 25", gold, Money(10, true));
    Add<DrownTankAchievement>(holder, "Submariner", "Drown a tank", blue, Money(500));
    auto* suicide =
        Add<SuicideAchievment>(holder, "Stuntman", "Drown, fall and blow up", grey, Money(300));
    // The three kinds of death follow the description in order: drown, fall, blow up. Change the
    // text and this list together.
    suicide->deathYouNeed = {DethType::Drowing, DethType::Falling, DethType::Explosion};
    auto* thief = Add<CarThiefAchievement>(holder, "CarThief", "Drive every car of the city", red,
                                           Money(1500));
    // Seven vehicle kinds make up "every car" here. A kind added to the city has to be added to
    // this list as well to count towards the goal.
    thief->carsYouNeed = {VehicleList::Universal, VehicleList::Taxi, VehicleList::Police,
                          VehicleList::Musclecar, VehicleList::Van,  VehicleList::Ambulance,
                          VehicleList::Firetruck};
    Add<TaxiDriverAchievement>(holder, "TaxiDriver", "Drive a taxi for 10 minutes", gold,
                               Money(800));
    Add<GetTarvikCollectionAchievement>(holder, "FreshenerCollector", "Find every air freshener",
                                        blue, Money(2000));
    Add<GetQuorvialCollectionAchievement>(holder, "FuelCollector", "Find every fuel can", red,
                                          Money(2000));
    Add<GetGildaneCollectionAchievement>(holder, "WheelCollector", "Find every wheel", grey,
                                         Money(2000));
}

// Turns an existing object into a label. Raycasts are switched off so the text does not catch taps
// meant for whatever lies behind it.
engine::ui::Text* TextOn(GameObject* object) {
    auto* text = object->AddComponent<engine::ui::Text>();
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->SetRaycastTarget(false);
    return text;
}

// Creates a child without naming a scene, which suits template builders: they receive just a root
// object. The position is relative to the parent, so nested parts move along with it.
GameObject* Part(GameObject& parent, const char* name, const engine::Vector2& at,
                 const engine::Vector2& size) {
    GameObject* part = GameObject::Create(name);
    part->transform()->SetParent(parent.transform(), false);
    auto* rect = part->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    return part;
}

// A list of lines stacked down from its top.
GameObject* List(engine::Scene& scene, const char* name, GameObject* parent,
                 const engine::Vector2& at, const engine::Vector2& size) {
    GameObject* list = content::ui::Panel(scene, name, parent, at, size);
    list->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.4f));
    auto* layout = list->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->spacing = 4.0f;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return list;
}

// One line: icon, name and description, the progress slider with its "counter / target" and
// the done or not-done mark.
void Line(GameObject& root) {
    // The layout in List does not resize its children, so the line has to set its own size. At 360
    // wide it fits the 380 wide lists built below.
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({360.0f, 56.0f});
    auto* item = root.AddComponent<AchievementPanelItem>();
    item->icon =
        Part(root, "Icon", {-150.0f, 0.0f}, {48.0f, 48.0f})->AddComponent<engine::ui::Image>();
    item->icon->SetRaycastTarget(false);
    item->nameText = TextOn(Part(root, "Name", {10.0f, 16.0f}, {260.0f, 24.0f}));
    item->descriptionText = TextOn(Part(root, "Description", {10.0f, -4.0f}, {260.0f, 20.0f}));
    item->descriptionText->fontSize = 14;
    GameObject* slider = Part(root, "Progress", {-10.0f, -20.0f}, {220.0f, 12.0f});
    item->progressSlider = slider->AddComponent<engine::ui::Slider>();
    // The status text is a child of the slider, so its offset of 150 counts from the slider, which
    // itself sits at -10 in the line. Hiding or moving the slider takes the text with it.
    item->statusText = TextOn(Part(*slider, "Status", {150.0f, 0.0f}, {80.0f, 20.0f}));
    item->statusText->fontSize = 14;
    // The done and not-done marks share one position and size, and both are left active here. The
    // item gets a reference to each container, so that one can be shown in place of the other.
    GameObject* done = Part(root, "Done", {160.0f, 0.0f}, {32.0f, 32.0f});
    TextOn(done)->SetText("✓");
    item->DoneContrainer = done;
    GameObject* notDone = Part(root, "NotDone", {160.0f, 0.0f}, {32.0f, 32.0f});
    TextOn(notDone)->SetText("…");
    item->NotDoneContainer = notDone;
}

// Gives the component on the line template itself, not a copy. The result is null when the
// template is not registered, and both callers store it without a check, so registration has to
// come first.
AchievementPanelItem* LineSample() {
    GameObject* line = engine::World::Current().GetTemplate(AchievementLineTemplate);
    return line != nullptr ? line->GetComponent<AchievementPanelItem>() : nullptr;
}

} // namespace

void RegisterAchievementTemplates(engine::World& world) {
    // The menu reads the achievements of this copy of the hub; it never runs.
    world.RegisterTemplate(HubTemplate, [](GameObject& root) {
        // In the template the hub component sits on the root and the achievements are its direct
        // children. In the running game they hang one level deeper, under an "Achievements" object
        // below the managers.
        root.AddComponent<GameEventManager>();
        AchievementSet(root);
    });
    world.RegisterTemplate(AchievementLineTemplate, Line);
}

void BuildMenuAchievements(engine::Scene& scene, GameObject& canvas) {
    auto* panels = canvas.GetComponent<MenuPanelManager>();
    // Both lookups are needed before anything is created: the panel manager is the target of the
    // two buttons, and "Main" carries the one that opens the panel. Failing here leaves the canvas
    // untouched.
    engine::Transform* main = canvas.transform()->Find("Main");
    if (panels == nullptr || main == nullptr) {
        engine::Log::Error("Menu achievements: no panel manager or no Main on Canvas");
        return;
    }
    GameObject* panel = content::ui::Panel(scene, "Achievements", &canvas, {}, {1280.0f, 720.0f});
    // This animator is the argument by which SwitchPanel is told which panel is meant, so it has
    // to exist before the buttons are wired.
    engine::Animator* animator = panel->AddComponent<engine::Animator>();
    GameObject* list = List(scene, "List", panel, {0.0f, 20.0f}, {380.0f, 560.0f});
    auto* view = list->AddComponent<AchievmentsViewController>();
    view->achievHolder = list->transform();
    view->GameEventManagerPrefab = engine::World::Current().GetTemplate(HubTemplate);
    view->achievItemPrefab = LineSample();
    engine::ui::Button* back =
        content::ui::Button(scene, "Back", panel, "返回", {0.0f, -310.0f}, panels, "SwitchPanel");
    // The button helper has already attached a SwitchPanel listener without an argument at index
    // 0. It is removed first, then replaced with one that carries the animator; without the
    // removal a tap would call SwitchPanel twice.
    back->onClick.RemovePersistentListener(0);
    back->onClick.AddPersistentListener(panels, "SwitchPanel", animator);
    panel->SetActive(false);
    engine::ui::Button* open =
        content::ui::Button(scene, "AchievementsButton", main->gameObject(), "成就",
                            {260.0f, -240.0f}, panels, "SwitchPanel");
    // Same replacement as for the back button, and with the same animator: both buttons name the
    // achievements panel, not the panel to return to.
    open->onClick.RemovePersistentListener(0);
    open->onClick.AddPersistentListener(panels, "SwitchPanel", animator);
}

void BuildAchievements(engine::Scene& scene, GameObject& managers) {
    // The hub component must already be on the managers object and the HUD must exist at this
    // path. If either is absent, neither the live achievements nor their displays are made.
    auto* hub = managers.GetComponent<GameEventManager>();
    GameObject* game = GameObject::Find("UI/Canvas/Game");
    if (hub == nullptr || game == nullptr) {
        engine::Log::Error("Achievements: no hub or no HUD");
        return;
    }
    // A separate holder keeps the achievements apart from the managers' other children. The false
    // argument keeps its local placement when it is attached.
    GameObject* holder = GameObject::Create("Achievements", scene);
    holder->transform()->SetParent(managers.transform(), false);
    AchievementSet(*holder);

    // The banner along the top that a completed achievement shows.
    GameObject* popUp =
        content::ui::Panel(scene, "AchievementPopUp", game, {0.0f, 280.0f}, {520.0f, 110.0f});
    popUp->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 0.8f));
    // Background, picture and text all ignore raycasts, so the banner does not block taps on the
    // HUD below while it is showing.
    popUp->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    GameObject* picture =
        content::ui::Panel(scene, "Picture", popUp, {-200.0f, 0.0f}, {90.0f, 90.0f});
    picture->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
    GameObject* name =
        content::ui::Panel(scene, "AchevmentNameText", popUp, {50.0f, 0.0f}, {380.0f, 90.0f});
    TextOn(name)->fontSize = 36;
    // Hidden until needed. The hub receives just this root object, with no separate reference to
    // the picture or the text, so treat the child names as fixed. The banner's own name and parent
    // must also match the AchievementPopUpObject path.
    popUp->SetActive(false);
    hub->achievmentUI = popUp;

    // The game's list in the pause menu, filled each time the menu opens.
    if (engine::Transform* menu = game->transform()->Find("PausePanel/PauseMenu")) {
        // The list is added to a pause menu that must have been built earlier. It sits to one side
        // at x 470 and uses the same line template as the menu's list.
        GameObject* list =
            List(scene, "Achievements", menu->gameObject(), {470.0f, -60.0f}, {380.0f, 520.0f});
        auto* panel = list->AddComponent<AchievmentPanel>();
        panel->achievHolder = list->transform();
        panel->achievItemPrefab = LineSample();
    } else {
        // Reaching this costs the pause menu its list and nothing more: the live achievements and
        // the pop-up are already in place.
        engine::Log::Error("Achievements: no pause menu for the list");
    }
}

} // namespace content::scenes
