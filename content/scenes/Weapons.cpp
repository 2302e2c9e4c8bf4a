// The weapons' templates and the ammunition stock: the numbers are the weapons plan's.
#include "content/scenes/Weapons.h"
#include "content/scenes/Combos.h"
#include "content/scenes/UiBuilder.h"

#include "content/Layers.h"
#include "content/scenes/Audio.h"
#include "content/scenes/HitEffects.h"
#include "content/scenes/Items.h"
#include "content/scenes/Projectiles.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/GameItemWeapon.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/EnergyAmmoRangedWeapon.h"
#include "game/weapons/FireEyes.h"
#include "game/weapons/FireEyesTracer.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/LaserTracer.h"
#include "game/weapons/MeleeDamageTrigger.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/MinigunRangedWeapon.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/TraceSFX.h"
#include "game/weapons/WeaponController.h"

#include <memory>
#include <string>
#include <vector>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::MeleeAttackState;

// Holds the recipes for hand-held and vehicle-mounted weapons and builds the shop items, weapon
// slots and ammunition stock that go with them. A recipe fills an empty root object;
// RegisterWeaponTemplates hands the recipes to the world by name, and the item and slot builders
// fetch the results by the same names. Gun recipes send a row of values through Gun and then
// override what differs, so the order of those two steps matters. Beams, traces and projectiles
// are looked up by name while a recipe runs, so they have to be registered by then.
GameObject* Child(GameObject& parent, const char* name, const Vector3& localPosition) {
    GameObject* child = GameObject::Create(name);
    // Parented without keeping the world position and then placed, so the position given is in the
    // parent's space.
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->SetLocalPosition(localPosition);
    return child;
}

// The HUD's icon of a weapon: a square of its own colour, named like its template.
std::shared_ptr<engine::Sprite> Icon(const std::string& name, const engine::Color& color) {
    auto sprite = content::ui::SolidSprite(color);
    sprite->SetName(name);
    return sprite;
}

// The first object of that name in the tree.
GameObject* FindInTree(GameObject& root, const char* name) {
    // The search is depth first and includes the root, so a deep match in an earlier branch wins
    // over a shallow one in a later branch. It walks the hierarchy itself and does not look at
    // active states.
    if (root.name() == name) {
        return &root;
    }
    for (int i = 0; i < root.transform()->childCount(); ++i) {
        if (GameObject* found = FindInTree(*root.transform()->GetChild(i)->gameObject(), name)) {
            return found;
        }
    }
    return nullptr;
}

// A damage trigger on layer 2, which no ray mask holds, so that shots pass through it.
MeleeDamageTrigger* Trigger(GameObject& weapon, const Vector3& size, const Vector3& at) {
    GameObject* box = Child(weapon, "DamageTrigger", at);
    box->SetLayer(layers::IgnoreRaycast);
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->SetSize(size);
    // As a trigger the box reports overlaps without pushing the bodies it enters.
    collider->SetIsTrigger(true);
    return box->AddComponent<MeleeDamageTrigger>();
}

// Every melee clip of "Animators/Player" lasts 0.6 s.
void Melee(MeleeWeapon& weapon, MeleeDamageTrigger* trigger,
           const std::vector<MeleeAttackState>& states) {
    // Each state becomes an entry of its own, but all of them point to the same trigger; the three
    // punches of the fists share one box this way.
    for (MeleeAttackState state : states) {
        weapon.MeleeAnimations.push_back({state, trigger, 0.6f});
    }
    weapon.WeaponDamageType = DamageType::MeleeHit;
}

// The energy guns' beam keeps the tracer's own segment, jitter and life time.
void Beam(LaserTracer& tracer) {
    // What is stored is the line renderer on the template, not a copy. Without the template the
    // tracer keeps the prefab it had.
    if (GameObject* beam = engine::World::Current().GetTemplate(LaserBeamTemplate)) {
        tracer.LaserPrefab = beam->GetComponent<engine::LineRenderer>();
    }
}

// The muzzle sits half a metre ahead of the grip, outside the holder's capsule.
void Muzzle(GameObject& gun, float length = 0.5f) {
    // The child's name comes from RangedWeapon, so recipe and weapon agree on it. Longer guns pass
    // 0.8 to 1.0 in place of the default length.
    Child(gun, RangedWeapon::MuzzleName, Vector3(0.0f, 0.05f, length));
}

// A bullet gun's trace along each long shot.
void BulletTrace(RangedWeapon& gun) {
    gun.Tracer = engine::World::Current().GetTemplate(BulletTraceTemplate);
}

// The trace template: one burst of fast particles along the shot; each shot sets how long they
// live.
void BuildBulletTrace(GameObject& root) {
    GameObject* child = Child(root, "Particles", Vector3::zero);
    auto* particles = child->AddComponent<engine::ParticleSystem>();
    auto& main = particles->main();
    main.loop = false;
    main.playOnAwake = false;
    main.duration = 0.1f;
    // At 300 units a second a trace over 60 units has to live 0.2 s. The life time therefore
    // depends on the shot's distance and is not set here.
    main.startSpeed = 300.0f;
    main.startSize = 0.05f;
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    particles->emission().rateOverTime = 0.0f;
    particles->emission().bursts = {engine::ParticleSystem::Burst{0.0f, 1.0f, 1, 0.01f, 1.0f}};
    // Without an emitter shape the particles start at one point and fly along the object's forward
    // axis, which keeps the trace on the line of the shot.
    particles->shape().enabled = false;
    root.AddComponent<TraceSFX>();
}

// Runs in two places: as the registered recipe, and directly from PlayerWeaponSet on the copy the
// body carries. A change here reaches both.
void Fists(GameObject& root) {
    auto* fists = root.AddComponent<MeleeWeapon>();
    fists->image = Icon(FistsTemplate, engine::Color(0.9f, 0.7f, 0.5f, 1.0f));
    fists->WeaponNameInList = WeaponNameList::Fists;
    fists->Name = "Fists";
    fists->Type = WeaponTypes::None;
    fists->MeleeType = MeleeWeapon::MeleeWeaponType::Hand;
    fists->Damage = 10.0f;
    fists->AttackDelay = 0.5f;
    // One box shared by the three punches, in front of the chest the fists hang on.
    Melee(*fists, Trigger(root, Vector3(0.6f, 0.6f, 0.8f), Vector3(0.0f, 0.0f, 0.6f)),
          {MeleeAttackState::PunchLeft1, MeleeAttackState::PunchRight1,
           MeleeAttackState::PunchRight2});
    fists->SoundAttack = audio::Clip("PunchSwing1");
    fists->SoundHit = audio::Clip("PunchHit1");
}

void Bat(GameObject& root) {
    auto* bat = root.AddComponent<MeleeWeapon>();
    bat->WeaponNameInList = WeaponNameList::Bat;
    bat->Name = "Bat";
    bat->Type = WeaponTypes::Melee;
    bat->image = Icon(BatTemplate, engine::Color(0.6f, 0.4f, 0.2f, 1.0f));
    bat->MeleeType = MeleeWeapon::MeleeWeaponType::DoubleHand;
    bat->Damage = 25.0f;
    bat->AttackDelay = 0.8f;
    // The box is 0.8 long and centred 0.5 ahead, so it reaches from 0.1 to 0.9 in front of the
    // grip.
    Melee(*bat, Trigger(root, Vector3(0.15f, 0.15f, 0.8f), Vector3(0.0f, 0.0f, 0.5f)),
          {MeleeAttackState::DoubleArmHit1, MeleeAttackState::DoubleArmHit2});
    bat->SoundAttack = audio::Clip("BladeSwing1");
    bat->SoundHit = audio::Clip("BluntHit1");
    // Called once the weapon component and its two attack states are on the root that it receives.
    AddBatCombos(root);
}

// Not sold: the gang's second weapon.
void Knife(GameObject& root) {
    auto* knife = root.AddComponent<MeleeWeapon>();
    knife->WeaponNameInList = WeaponNameList::Knife;
    knife->Name = "Knife";
    knife->Type = WeaponTypes::Melee;
    knife->image = Icon(KnifeTemplate, engine::Color(0.7f, 0.7f, 0.75f, 1.0f));
    knife->MeleeType = MeleeWeapon::MeleeWeaponType::Knife;
    knife->Damage = 20.0f;
    knife->AttackDelay = 0.5f;
    knife->DefenceIgnorence = 0.1f;
    // The same box as the bat's, but centred 0.4 ahead: it covers 0.0 to 0.8 and so reaches 0.1
    // less far.
    Melee(*knife, Trigger(root, Vector3(0.15f, 0.15f, 0.8f), Vector3(0.0f, 0.0f, 0.4f)),
          {MeleeAttackState::StabRight1, MeleeAttackState::StabRight2});
    knife->SoundAttack = audio::Clip("BladeSwing1");
    knife->SoundHit = audio::Clip("BladeHit1");
}

// One gun's numbers, filled by position. Neighbouring fields share the type float, so swapped
// values would still compile; check the order when editing a row. In the Glock's row 12, 0.25 and
// 2 are damage, delay and scatter, 17 is the cartridge, and 1.2 and 1 are reload and kick.
struct GunValues {
    WeaponNameList name;
    WeaponTypes type;
    ::RangedWeaponType rangedType;
    AmmoTypes ammo;
    float damage, delay, scatter;
    int cartridge;
    float reload, kick;
    // The reload sound may be null for a gun that has none, and Gun then skips it. The shot sound
    // is passed on without such a check.
    const char *shot, *reloadSound;
    // Rows that stop before this last field, such as those of the launchers and the eye laser, get
    // a gray icon.
    engine::Color iconColor = engine::Color::gray;
};

// The common first step of the gun recipes. It overwrites the shared fields whatever they held, so
// a recipe must set its own hit sound, name or reserve after this call. Muzzle, tracer and damage
// type are left to the recipe. The reserve follows from the cartridge: the Glock's 17 rounds give
// 51, and guns that need no reserve set it back to zero afterwards.
void Gun(RangedWeapon& gun, const GunValues& values) {
    gun.WeaponNameInList = values.name;
    // The name is the enumerator's own spelling. Mounted guns have the enumerator None and replace
    // the name after this call.
    gun.Name = std::string(engine::EnumName(values.name));
    gun.image = Icon(gun.Name, values.iconColor);
    gun.Type = values.type;
    gun.RangedWeaponType = values.rangedType;
    gun.AmmoType = values.ammo;
    gun.Damage = values.damage;
    gun.AttackDelay = values.delay;
    gun.ScatterAngle = values.scatter;
    gun.AmmoCartridgeCapacity = values.cartridge;
    gun.RechargeDelay = values.reload;
    gun.FireKickPower = values.kick;
    gun.SoundAttack = audio::Clip(values.shot);
    gun.SoundHit = audio::Clip("BulletHit1");
    if (values.reloadSound != nullptr) {
        gun.RechargeSound = audio::Clip(values.reloadSound);
    }
    // NPCs carry three cartridges of their own.
    gun.AmmoOutOfCartridgeCount = 3 * values.cartridge;
}

void Glock(GameObject& root) {
    Gun(*root.AddComponent<RangedWeapon>(),
        {WeaponNameList::Glock, WeaponTypes::Pistol, ::RangedWeaponType::Pistol, AmmoTypes::mm9,
         12.0f, 0.25f, 2.0f, 17, 1.2f, 1.0f, "PistolShot1", "ReloadPistol1", engine::Color::black});
    Muzzle(root);
    BulletTrace(*root.GetComponent<RangedWeapon>());
}

void Shotgun(GameObject& root) {
    auto* shotgun = root.AddComponent<RangedWeapon>();
    Gun(*shotgun, {WeaponNameList::Shotgun, WeaponTypes::Shotgun, ::RangedWeaponType::Shotgun,
                   AmmoTypes::cal12, 9.0f, 0.9f, 6.0f, 6, 2.5f, 4.0f, "ShotgunShot1",
                   "ReloadShotgun1", engine::Color(0.5f, 0.3f, 0.1f, 1.0f)});
    shotgun->ShotgunBulletsCount = 8;
    shotgun->AttackDistance = 40.0f;
    Muzzle(root, 0.8f);
    BulletTrace(*shotgun);
}

// A big gun: its model shows while it is in use; the barrel spins about its length.
void Minigun(GameObject& root) {
    auto* minigun = root.AddComponent<MinigunRangedWeapon>();
    // A delay of 0.05 s means 20 rounds a second, so the cartridge of 200 lasts about 10 s of
    // steady fire.
    Gun(*minigun,
        {WeaponNameList::Minigun, WeaponTypes::Heavy, ::RangedWeaponType::Minigun, AmmoTypes::mm762,
         12.0f, 0.05f, 4.0f, 200, 5.0f, 0.5f, "MinigunShot1", "ReloadHeavy1", engine::Color::gray});
    minigun->BigGun = true;
    minigun->RotateToShooting = 10.0f;
    minigun->CrankingCounter = 20.0f;
    GameObject* model = Child(root, "Model", Vector3::zero);
    GameObject* barrel = Child(*model, "Barrel", Vector3(0.0f, 0.0f, 0.3f));
    GameObject* axis = Child(*barrel, "SpinAxis", Vector3::zero);
    // Turning 90 degrees about X lays this object's Y axis along the barrel's Z axis, which is its
    // length. Without the turn the axis handed over below would stand upright, across the barrel.
    axis->transform()->SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // The barrel and its axis hang below the model, so listing the model alone covers all three.
    // The RPG pairs BigGun with a model object in the same way.
    minigun->WeaponObjects = {model};
    minigun->RotatedObject = barrel;
    minigun->RotationAxisY = axis->transform();
    Muzzle(root, 0.9f);
    BulletTrace(*minigun);
}

// Paid with stamina: no ammunition type and no reserve.
void Blaster(GameObject& root) {
    auto* blaster = root.AddComponent<EnergyAmmoRangedWeapon>();
    Gun(*blaster, {WeaponNameList::Blaster, WeaponTypes::Pistol, ::RangedWeaponType::Lasergun,
                   AmmoTypes::None, 20.0f, 0.3f, 1.0f, 1, 1.0f, 0.0f, "LaserShot1", nullptr,
                   engine::Color::cyan});
    // Damage type and hit sound are set after Gun, which would otherwise put the bullet hit back.
    blaster->WeaponDamageType = DamageType::Energy;
    blaster->SoundHit = audio::Clip("EnergyHit1");
    blaster->ShotSfx = ShotSFXType::Laser;
    blaster->EnergyPerShot = 2.5f;
    // Gun has just given this weapon a reserve of 3 x 1 rounds; it is taken away again because
    // stamina pays for the shots.
    blaster->AmmoOutOfCartridgeCount = 0;
    Muzzle(root);
    // Beam weapons carry a tracer component on their root, where bullet guns hold the trace
    // template in their Tracer field.
    Beam(*root.AddComponent<LaserTracer>());
}

// The eye laser of the test range, not sold: a beam from each eye, paid with stamina.
void FireEyesGun(GameObject& root) {
    auto* eyes = root.AddComponent<FireEyes>();
    Gun(*eyes, {WeaponNameList::FLASH, WeaponTypes::Heavy, ::RangedWeaponType::FireEyes,
                AmmoTypes::None, 15.0f, 0.5f, 0.0f, 1, 1.0f, 0.0f, "LaserShot1", nullptr});
    eyes->WeaponDamageType = DamageType::Energy;
    eyes->SoundHit = audio::Clip("EnergyHit1");
    eyes->ShotSfx = ShotSFXType::Laser;
    eyes->EnergyCost = 3.0f;
    eyes->AmmoOutOfCartridgeCount = 0;
    // Muzzle would put the point in the middle, so both are placed by hand at x = -0.05 and 0.05,
    // one tenth apart. This one has the common muzzle name; the other is reached through
    // SecondMuzzle.
    Child(root, RangedWeapon::MuzzleName, Vector3(-0.05f, 0.0f, 0.5f));
    eyes->SecondMuzzle = Child(root, "SecondMuzzle", Vector3(0.05f, 0.0f, 0.5f))->transform();
    // Beam takes any LaserTracer, and the eye tracer passes as one, so the eye laser and the
    // blaster use the same beam template.
    Beam(*root.AddComponent<FireEyesTracer>());
}

// A launcher: the gun's numbers, its projectile and how fast and how high it sends it.
RangeWeaponProjectile* Launcher(GameObject& root, const GunValues& values, const char* projectile,
                                float speed, float curve) {
    auto* launcher = root.AddComponent<RangeWeaponProjectile>();
    Gun(*launcher, values);
    // The projectile stays a template, found by name at this moment, so it must be registered
    // before the launcher's recipe runs.
    launcher->Projectile = engine::World::Current().GetTemplate(projectile);
    launcher->ProjectileSpeedRate = speed;
    // Rockets use 0 and get no lift; the grenade's 0.15 is the highest value used here, and the
    // tank shell and plasma ball lie between.
    launcher->CurveRate = curve;
    return launcher;
}

// The tube shows while it is in use; the rocket leaves it well ahead of the holder's capsule.
void RPG(GameObject& root) {
    auto* rpg = Launcher(root,
                         {WeaponNameList::RPG, WeaponTypes::Heavy,
                          ::RangedWeaponType::RocketLauncher, AmmoTypes::火箭, 50.0f, 1.5f, 1.0f, 1,
                          2.0f, 5.0f, "RocketLaunch1", "ReloadHeavy1"},
                         RocketTemplate, 50.0f, 0.0f);
    rpg->BigGun = true;
    GameObject* model = Child(root, "Model", Vector3::zero);
    rpg->WeaponObjects = {model};
    Muzzle(root, 1.0f);
}

void GrenadeLauncher(GameObject& root) {
    // The returned launcher is ignored because the row already says everything about this gun.
    Launcher(root,
             {WeaponNameList::Launcher, WeaponTypes::Heavy, ::RangedWeaponType::Launcher,
              AmmoTypes::手雷, 20.0f, 1.0f, 2.0f, 6, 3.0f, 0.0f, "GrenadeLaunch1", "ReloadHeavy1"},
             GrenadeTemplate, 25.0f, 0.15f);
    Muzzle(root, 0.8f);
}

void BFG(GameObject& root) {
    auto* bfg = Launcher(root,
                         {WeaponNameList::BFG, WeaponTypes::Heavy, ::RangedWeaponType::Launcher,
                          AmmoTypes::高压电池, 30.0f, 2.0f, 0.0f, 1, 3.0f, 0.0f, "RailgunShot1",
                          "ReloadHeavy1"},
                         PlasmaBallTemplate, 30.0f, 0.05f);
    bfg->WeaponDamageType = DamageType::Energy;
    bfg->SoundHit = audio::Clip("EnergyHit1");
    Muzzle(root, 0.8f);
}

// Mounted on a vehicle: not sold, no ammunition type, and every reload refills.
RangeWeaponProjectile* Mounted(GameObject& root, const char* name, ::RangedWeaponType type,
                               float damage, float delay, float scatter, int cartridge,
                               float reload, const char* projectile, float speed, float curve) {
    auto* gun = Launcher(root,
                         {WeaponNameList::None, WeaponTypes::Heavy, type, AmmoTypes::None, damage,
                          delay, scatter, cartridge, reload, 0.0f, "MissileLaunch1", nullptr},
                         projectile, speed, curve);
    // Gun derived a name from the enumerator None, so the template's name has to be put in
    // afterwards.
    gun->Name = name;
    // With no ammunition type and an empty reserve there is nothing to reload from; this flag is
    // what lets the reload fill the cartridge anyway.
    gun->IsFiniteAmmo = false;
    gun->AmmoOutOfCartridgeCount = 0;
    // The vehicle sets the muzzle where it mounts the gun; this one is its default.
    Muzzle(root, 1.0f);
    // Handed back so that a caller can still change single fields, as the tank cannon does with
    // its shot sound.
    return gun;
}

// The mounted ray guns: not sold, endless rounds; the vehicle sets the muzzle at mounting.
void VehicleMinigun(GameObject& root) {
    auto* gun = root.AddComponent<RangedWeapon>();
    // At 0.08 s a round the 100 rounds last about 8 s, followed by a reload of 2 s.
    Gun(*gun, {WeaponNameList::None, WeaponTypes::Heavy, ::RangedWeaponType::Minigun,
               AmmoTypes::None, 10.0f, 0.08f, 2.0f, 100, 2.0f, 0.0f, "MinigunShot1", nullptr});
    gun->Name = VehicleMinigunTemplate;
    gun->IsFiniteAmmo = false;
    gun->AmmoOutOfCartridgeCount = 0;
    BulletTrace(*gun);
    Muzzle(root, 1.0f);
}

void MechLaser(GameObject& root) {
    auto* gun = root.AddComponent<RangedWeapon>();
    // At 0.2 s a round the 50 rounds last about 10 s, followed by a reload of 2 s.
    Gun(*gun, {WeaponNameList::None, WeaponTypes::Heavy, ::RangedWeaponType::Lasergun,
               AmmoTypes::None, 15.0f, 0.2f, 1.0f, 50, 2.0f, 0.0f, "LaserShot1", nullptr});
    gun->Name = MechLaserTemplate;
    gun->WeaponDamageType = DamageType::Energy;
    gun->SoundHit = audio::Clip("EnergyHit1");
    gun->ShotSfx = ShotSFXType::Laser;
    gun->IsFiniteAmmo = false;
    gun->AmmoOutOfCartridgeCount = 0;
    Muzzle(root, 1.0f);
    Beam(*root.AddComponent<LaserTracer>());
}

// Ties an ammunition type to its shop item and to the amount gained at once. One 9 mm stack of 60
// fills the Glock's cartridge of 17 three times, with 9 rounds left over.
struct AmmoStack {
    AmmoTypes type;
    int itemID;
    int perStack; // rounds one purchase or pick-up adds
};

// Each type has one row, because BuildAmmunition makes one item and one container for each. A gun
// with a new ammunition type needs a row here. Magnum357 and NATO556mm are stocked although no
// recipe above fires them.
constexpr AmmoStack Stacks[] = {
    {AmmoTypes::mm9, Mm9ItemID, 60}, {AmmoTypes::Magnum357, 202, 24},
    {AmmoTypes::NATO556mm, 203, 90}, {AmmoTypes::mm762, 204, 100},
    {AmmoTypes::cal12, 205, 24},     {AmmoTypes::火箭, 206, 4},
    {AmmoTypes::手雷, 207, 6},       {AmmoTypes::高压电池, 208, 3},
};

// The template name serves twice, as the key for the weapon's template and as the name of the shop
// item, so the two cannot drift apart.
struct WeaponItem {
    const char* templateName;
    int itemID;
};

// In the weapons plan's order, which is also the order of look-ups by weapon name.
constexpr WeaponItem WeaponItems[] = {
    {BatTemplate, BatItemID},         {GlockTemplate, GlockItemID},
    {ShotgunTemplate, ShotgunItemID}, {MinigunTemplate, MinigunItemID},
    {RPGTemplate, RPGItemID},         {LauncherTemplate, LauncherItemID},
    {BlasterTemplate, BlasterItemID}, {BFGTemplate, BFGItemID},
};

} // namespace

// The body's placeholders must already hang below the root. If one is missing, the error is logged
// and the work goes on: the slots concerned get a null placeholder, and without a chest the fists
// hang on the root itself.
void PlayerWeaponSet(GameObject& root, WeaponController& holder) {
    auto* source = root.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    // A blend of 1 makes the sound fully positional, so it is heard from where the body stands.
    source->SetSpatialBlend(1.0f);
    holder.AudioSource = source;

    GameObject* chest = FindInTree(root, "FistsPlaceholder");
    GameObject* hand = FindInTree(root, "WeaponsPlaceholder");
    if (chest == nullptr || hand == nullptr) {
        engine::Log::Error("PlayerWeaponSet: the body has no weapon placeholders");
    }
    using Slot = WeaponController::WeaponSlot;
    const auto slot = [](WeaponSlotTypes type, GameObject* placeholder) {
        Slot made;
        made.WeaponSlotType = type;
        made.Placeholder = placeholder;
        return made;
    };
    // The order is a contract: index 0 must be the fists' slot, since the lines below fill it by
    // number, and BuildWeaponItems picks the locked slot by number too. The list has six entries,
    // as many as the choice panel has buttons. Slots that were there before are replaced.
    holder.WeaponSet.Slots = {
        slot(WeaponSlotTypes::None, chest),      slot(WeaponSlotTypes::Melee, hand),
        slot(WeaponSlotTypes::Additional, hand), slot(WeaponSlotTypes::Main, hand),
        slot(WeaponSlotTypes::Heavy, hand),      slot(WeaponSlotTypes::Universal, hand),
    };
    // The fists come with the body: their template names the slot, their copy hangs on the
    // chest.
    if (GameObject* fistsTemplate = engine::World::Current().GetTemplate(FistsTemplate)) {
        holder.WeaponSet.Slots[0].WeaponPrefab = fistsTemplate->GetComponent<Weapon>();
    }
    // The recipe is run on a fresh object instead of copying the template, so the body has its
    // fists even when no template is registered.
    GameObject* fists = GameObject::Create(FistsTemplate);
    fists->transform()->SetParent(chest != nullptr ? chest->transform() : root.transform(), false);
    Fists(*fists);
    // While the object is inactive its damage trigger is off as well. The slot keeps the pointer,
    // so the fists can be switched on later.
    fists->SetActive(false);
    holder.WeaponSet.Slots[0].WeaponInstance = fists->GetComponent<Weapon>();
}

// Call this after PlayerWeaponSet, which makes the slots that the lock refers to. The holder may
// be null; the items are then built all the same and no slot is locked.
void BuildWeaponItems(engine::Scene& scene, WeaponController* holder) {
    engine::World& world = engine::World::Current();
    GameObject* weapons = ItemCategory(scene, WeaponsCategory, ItemsTypes::Weapon);
    for (const WeaponItem& entry : WeaponItems) {
        auto* item = AddItem<GameItemWeapon>(scene, weapons, entry.templateName, entry.itemID,
                                             ItemsTypes::Weapon);
        // An unregistered template does not stop the list: the item is still made, with a null
        // weapon.
        GameObject* weaponTemplate = world.GetTemplate(entry.templateName);
        item->Weapon = weaponTemplate != nullptr ? weaponTemplate->GetComponent<Weapon>() : nullptr;
    }
    // Bought through the slot dialog, never listed.
    GameObject* bonuses = ItemCategory(scene, BonusesCategory, ItemsTypes::Bonus);
    auto* slotItem =
        AddItem<GameItemBonus>(scene, bonuses, "WeaponSlot", WeaponSlotItemID, ItemsTypes::Bonus);
    slotItem->BonusType = BonusTypes::WeaponSlot;
    slotItem->ShopVariables.HideInShop = true;
    // The size is tested before indexing; with too few slots the lock is left out without a
    // message.
    if (holder != nullptr && holder->WeaponSet.Slots.size() > LockedWeaponSlot) {
        holder->WeaponSet.Slots[LockedWeaponSlot].BuyToUnlock = slotItem;
    }
}

// The bullet trace comes first because the bullet guns after it ask for it by name. The laser beam
// and the projectiles are not registered here, so they must be in the world before the recipes
// that use them run.
void RegisterWeaponTemplates(engine::World& world) {
    world.RegisterTemplate(BulletTraceTemplate, BuildBulletTrace);
    world.RegisterTemplate(FistsTemplate, Fists);
    world.RegisterTemplate(BatTemplate, Bat);
    world.RegisterTemplate(KnifeTemplate, Knife);
    world.RegisterTemplate(GlockTemplate, Glock);
    world.RegisterTemplate(ShotgunTemplate, Shotgun);
    world.RegisterTemplate(MinigunTemplate, Minigun);
    world.RegisterTemplate(BlasterTemplate, Blaster);
    world.RegisterTemplate(FireEyesTemplate, FireEyesGun);
    world.RegisterTemplate(RPGTemplate, RPG);
    world.RegisterTemplate(LauncherTemplate, GrenadeLauncher);
    world.RegisterTemplate(BFGTemplate, BFG);
    // A lambda supplies the extra arguments, since a recipe receives just the root. Mounted gives
    // a missile sound, which is replaced on the gun it returns.
    world.RegisterTemplate(TankCannonTemplate, [](GameObject& root) {
        Mounted(root, TankCannonTemplate, ::RangedWeaponType::RocketLauncher, 100.0f, 2.5f, 0.0f, 1,
                2.5f, TankShellTemplate, 80.0f, 0.02f)
            ->SoundAttack = audio::Clip("RocketLaunch1");
    });
    world.RegisterTemplate(VehicleLauncherTemplate, [](GameObject& root) {
        Mounted(root, VehicleLauncherTemplate, ::RangedWeaponType::RocketLauncher, 40.0f, 1.0f,
                1.0f, 1, 1.5f, RocketTemplate, 60.0f, 0.0f);
    });
    world.RegisterTemplate(VehicleMinigunTemplate, VehicleMinigun);
    world.RegisterTemplate(MechLaserTemplate, MechLaser);
    // Four rounds 0.8 s apart leave within 2.4 s, then the reload takes 4 s.
    world.RegisterTemplate(MechLauncherTemplate, [](GameObject& root) {
        Mounted(root, MechLauncherTemplate, ::RangedWeaponType::RocketLauncher, 40.0f, 0.8f, 0.0f,
                4, 4.0f, MechHomingRocketTemplate, 50.0f, 0.0f);
    });
}

void BuildAmmunition(engine::Scene& scene, GameItemAmmo* medicine) {
    GameObject* stock = GameObject::Create("AmmoManager", scene);
    // Without a Managers object the stock stays at the top of the scene and is otherwise built the
    // same way.
    if (GameObject* managers = GameObject::Find("Managers")) {
        stock->transform()->SetParent(managers->transform(), false);
    }
    // Added before the containers, so the manager is already above them when they are attached.
    stock->AddComponent<AmmoManager>();
    // Placed, one a type: none is made at registration, so every one reads its bought count
    // before a weapon takes it.
    const auto place = [&](GameItemAmmo* item) {
        // The container's object is named after the item's type, so the type must be set on the
        // item before it is placed; the loop below keeps that order.
        GameObject* holder =
            GameObject::Create(std::string(engine::EnumName(item->AmmoType)), scene);
        holder->transform()->SetParent(stock->transform(), false);
        holder->AddComponent<JointAmmoContainer>()->GameItemAmmo = item;
    };
    GameObject* category = ItemCategory(scene, AmmunitionCategory, ItemsTypes::PatronContainer);
    for (const AmmoStack& stack : Stacks) {
        auto* item =
            AddItem<GameItemAmmo>(scene, category, std::string(engine::EnumName(stack.type)),
                                  stack.itemID, ItemsTypes::PatronContainer);
        item->AmmoType = stack.type;
        item->ShopVariables.PerStackAmount = stack.perStack;
        item->ShopVariables.MaxAmount = 0;
        place(item);
    }
    if (medicine != nullptr) {
        // The medicine already exists as an item, so it gets a container like the ammunition but
        // no new entry in the category. Passing null leaves it out.
        place(medicine);
    }
}

} // namespace content::scenes
