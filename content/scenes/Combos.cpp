// The combos and the rocket ability: the numbers are the weapons plan's.
#include "content/scenes/Combos.h"

#include "content/scenes/Projectiles.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/ComboManager.h"
#include "game/combat/CombosPlaceholder.h"
#include "game/combat/DamageBurstCombo.h"
#include "game/combat/DefenceBurstCombo.h"
#include "game/combat/EnrageCombo.h"
#include "game/combat/ExperienceBurstCombo.h"
#include "game/combat/HPRegenCombo.h"
#include "game/combat/ImuneToFallCombo.h"
#include "game/combat/LaunchManager.h"
#include "game/combat/MissileLauncher.h"
#include "game/combat/SpeedBurstCombo.h"
#include "game/combat/WeaponComboController.h"
#include "game/weapons/BaseComboVFX.h"
#include "game/weapons/BaseGameObjectsVFX.h"
#include "game/weapons/SelfHomingRocketsParameters.h"
#include "game/weapons/TrailedComboVFX.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Trigger = SpecialWeaponComboController::ComboEffectTrigger;

// Makes the child by name alone, with no scene argument, and then hangs it under the parent. The
// effect holders of both combo sets are made this way.
GameObject* Child(GameObject& parent, const char* name) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    return child;
}

// Gives the object a looping particle system that stays still until something starts it. At 20
// particles a second living 0.5 s each, about 10 are alive at once. The return value is for
// callers that list the system in an effect component.
engine::ParticleSystem* Glow(GameObject& object, const engine::Color& color) {
    auto* particles = object.AddComponent<engine::ParticleSystem>();
    particles->main().playOnAwake = false;
    particles->main().loop = true;
    particles->main().startLifetime = 0.5f;
    particles->main().startColor = color;
    particles->emission().rateOverTime = 20.0f;
    return particles;
}

// Adds a timed combo effect and fills the two fields that such effects share. T must have
// EffectDuration and MaxStacks, or the call does not compile. A caller that names no count gets a
// single stack; the experience and heal effects skip this helper and set per-kill values with a
// ceiling instead.
template <class T> T* Buff(GameObject& object, float duration, int maxStacks = 1) {
    auto* buff = object.AddComponent<T>();
    buff->EffectDuration = duration;
    buff->MaxStacks = maxStacks;
    return buff;
}

// The overall combos, held under the manager: experience from X2, a heal from X5, and from
// X8 the robot keeps its feet and defends more.
void OverallCombos(GameObject& manager) {
    GameObject* holder = Child(manager, "CombosPlaceholder");
    holder->AddComponent<CombosPlaceholder>();
    auto* controller = holder->AddComponent<SpecialWeaponComboController>();
    // These combos are not tied to a weapon. The Bat's controller leaves this flag at its default.
    controller->WeaponDependent = false;
    auto* experience = holder->AddComponent<ExperienceBurstCombo>();
    // The ceiling is twenty steps away: 20 * 0.05 = 1.0. Change the two values together to keep
    // that distance.
    experience->PerKillExpMult = 0.05f;
    experience->MaxAdditionalExpMult = 1.0f;
    auto* heal = holder->AddComponent<HPRegenCombo>();
    // Same pattern with a lower ceiling, ten steps of 0.05.
    heal->PerKillHPRegen = 0.05f;
    heal->MaxAdditionalHPRegen = 0.5f;
    auto* immune = Buff<ImuneToFallCombo>(*holder, 10.0f);
    immune->CollisionInvul = true;
    immune->ExplosionInvul = true;
    // Three stacks at 0.05 each come to 0.15 for bullets and the same for explosions. Only these
    // two damage types are given a value here.
    auto* defence = Buff<DefenceBurstCombo>(*holder, 10.0f, 3);
    defence->StackableDuration = true;
    defence->DefencePerStack.SetValue(DamageType::Bullet, 0.05f);
    defence->DefencePerStack.SetValue(DamageType::Explosion, 0.05f);
    GameObject* aura = Child(*holder, "ComboAura");
    auto* auraFx = aura->AddComponent<BaseComboVFX>();
    auraFx->ParticleEffects = {Glow(*aura, engine::Color(0.3f, 0.6f, 1.0f, 1.0f))};
    defence->VFX = auraFx;
    // The triggers hold pointers to the effects, so every effect is added before this list is
    // filled. X8 fires two effects from one trigger.
    controller->comboEffectTriggers = {Trigger{2, {experience}}, Trigger{5, {heal}},
                                       Trigger{8, {immune, defence}}};
}

// Needs the HUD's Main node to exist already. Without it the meter is skipped and the manager's
// three UI fields are left as they were, while the combos themselves are still built by the
// caller.
void ComboMeter(engine::Scene& scene, ComboManager& manager) {
    GameObject* main = GameObject::Find("UI/Canvas/Game/Main");
    if (main == nullptr) {
        return;
    }
    GameObject* panel = content::ui::Panel(scene, "Combo", main, {0.0f, 250.0f}, {360.0f, 80.0f});
    GameObject* text = content::ui::Panel(scene, "Text", panel, {0.0f, 15.0f}, {360.0f, 40.0f});
    auto* caption = text->AddComponent<engine::ui::Text>();
    caption->alignment = engine::TextAnchor::MiddleCenter;
    // The caption must not catch touches meant for the game controls around it.
    caption->SetRaycastTarget(false);
    GameObject* bar = content::ui::Panel(scene, "Slider", panel, {0.0f, -25.0f}, {300.0f, 16.0f});
    bar->AddComponent<engine::ui::Image>();
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    // The slider only displays: the player cannot drag it, and its range of 0 to 1 means it is
    // driven with a fraction.
    slider->SetInteractable(false);
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    manager.ComboPanel = panel->transform();
    manager.ComboMeterText = caption;
    manager.ComboMeterSlider = slider;
}

// Hidden until the ability is bought.
void RocketButton(engine::Scene& scene) {
    // This node is the character panel made by the controls HUD, so the HUD has to be built first.
    // If it is absent no button is made and nothing is reported.
    GameObject* character = GameObject::Find("UI/Canvas/Game/Controls/Character");
    if (character == nullptr) {
        return;
    }
    GameObject* button =
        content::ui::Panel(scene, "RocketLaunch", character, {520.0f, 40.0f}, {110.0f, 110.0f});
    auto* click = button->AddComponent<engine::ui::Button>();
    GameObject* gauge = content::ui::Panel(scene, "Gauge", button, {0.0f, 0.0f}, {110.0f, 110.0f});
    auto* image = gauge->AddComponent<engine::ui::Image>();
    image->type = engine::ui::Image::Type::Filled;
    image->SetColor(engine::Color(1.0f, 0.5f, 0.1f, 0.8f));
    auto* launcher = button->AddComponent<MissileLauncher>();
    engine::World& world = engine::World::Current();
    // Both rocket templates are looked up at this moment, so they have to be registered with the
    // world before the combos are built.
    launcher->BigRocketPrefab = world.GetTemplate(BigHomingRocketTemplate);
    launcher->BigRocketDamage = 150.0f;
    launcher->SmallRocketPrefab = world.GetTemplate(SmallHomingRocketTemplate);
    launcher->SmallRocketDamage = 40.0f;
    launcher->launchDelay = 0.1f;
    auto* ability = button->AddComponent<LaunchManager>();
    ability->parameters = {RocketRegime::Holocaust, 6, 30.0f};
    ability->RechargeDelay = 10.0f;
    // The handler is bound by its name as a string, which the compiler does not check. Renaming
    // the method means changing this string too.
    click->onClick.AddPersistentListener(ability, "ProccedClick");
    button->SetActive(false);
}

} // namespace

// Puts the controller and its effects on the Bat itself, while the visuals go on children. Three
// damage stacks at 10 percent each come to 30 percent; speed has one stack, so it stays at 10.
void AddBatCombos(GameObject& bat) {
    auto* controller = bat.AddComponent<SpecialWeaponComboController>();
    auto* damage = Buff<DamageBurstCombo>(bat, 8.0f, 3);
    damage->DamagePercentPerStack = 10.0f;
    auto* speed = Buff<SpeedBurstCombo>(bat, 6.0f);
    speed->SpeedPercentPerStack = 10.0f;
    GameObject* trails = Child(bat, "SpeedTrails");
    auto* trailsFx = trails->AddComponent<TrailedComboVFX>();
    auto* trail = trails->AddComponent<engine::TrailRenderer>();
    trail->SetTime(0.3f);
    // The trail starts silent; otherwise the Bat would leave streaks before the speed combo is
    // reached. The effect component gets it through its Trails list.
    trail->SetEmitting(false);
    trailsFx->Trails = {trail};
    speed->VFX = trailsFx;
    auto* enrage = Buff<EnrageCombo>(bat, 10.0f);
    enrage->IsFinisher = true;
    GameObject* glow = Child(bat, "EnrageGlow");
    // The effect component sits on EnrageGlow, which stays active, and only the Flames child is
    // switched off. On one shared object the component would be switched off along with the
    // flames.
    GameObject* flames = Child(*glow, "Flames");
    Glow(*flames, engine::Color(1.0f, 0.2f, 0.1f, 1.0f));
    flames->SetActive(false);
    auto* glowFx = glow->AddComponent<BaseGameObjectsVFX>();
    glowFx->GameObjects = {flames};
    enrage->VFX = glowFx;
    controller->comboEffectTriggers = {Trigger{3, {damage}}, Trigger{5, {speed}},
                                       Trigger{10, {enrage}}};
}

void BuildCombos(engine::Scene& scene, GameObject& player) {
    // Without a Managers object the combo manager, its meter and the overall combos are all left
    // out, but the rocket button and the rocket point below are still made.
    if (GameObject* managers = GameObject::Find("Managers")) {
        GameObject* object = GameObject::Create("ComboManager", scene);
        object->transform()->SetParent(managers->transform(), false);
        auto* manager = object->AddComponent<ComboManager>();
        manager->MaxTimeBetweenKills = 3.0f;
        manager->AutoСalculateMaxTime = true;
        manager->AutoCalculateMult = 1.0f;
        manager->ComboMeterUpdateCooldown = 0.01f;
        // The meter comes after the manager because it writes its panel, caption and slider into
        // the manager's fields.
        ComboMeter(scene, *manager);
        OverallCombos(*object);
    }
    RocketButton(scene);
    // 0.5 m above the head: from the back a rocket flying forward would meet the body.
    GameObject* point = GameObject::Create("RocketsPoint", scene);
    point->transform()->SetParent(player.transform(), false);
    // Local to the player, so the point moves with the robot. The height is 1.85 m for the top of
    // the head plus the 0.5 m of clearance.
    point->transform()->SetLocalPosition(Vector3(0.0f, 2.35f, 0.0f));
    point->AddComponent<SelfHomingRocketsParameters>();
}

} // namespace content::scenes
