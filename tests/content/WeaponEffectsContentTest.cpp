/*
 * Loads the real game scenes and checks what weapons and their effects leave in the world: beams,
 * blood and sparks, eye lasers, plasma mist and a damage meter. The fixture resets the saved state
 * and registers the content; each test then calls Load, which fills the player and weapon holder
 * pointers that the dummy and weapon helpers read, so it has to come first. From there a test
 * triggers something through touch input or a direct call, advances the world with Step or RunFor,
 * and reads the state of the components involved.
 */
#include "content/Content.h"
#include "content/scenes/HitEffects.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Projectiles.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/characters/HitEntity.h"
#include "game/characters/TargetManager.h"
#include "game/combat/DPSMeter.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/weapons/AreaVFX.h"
#include "game/weapons/BloodHitEffect.h"
#include "game/weapons/DamageOverTimeArea.h"
#include "game/weapons/EnergyAmmoRangedWeapon.h"
#include "game/weapons/FireEyes.h"
#include "game/weapons/FireEyesTracer.h"
#include "game/weapons/LaserTracer.h"
#include "game/weapons/SparksHitEffect.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;

// Given to every dummy made here, and also the layer the damage meter is expected to be on. It is
// a plain number, so it has to be kept in step with the layers the content uses.
constexpr int CharacterLayer = 13;
// Looked up from the player's root by child names, so renaming any bone on the way breaks Hold.
constexpr const char* HandPlaceholder = "Robot/metarig/hips/spine/chest/shoulder.R/upper_arm.R/"
                                        "forearm.R/hand.R/WeaponsPlaceholder";

class WeaponEffectsContentTest : public testing_support::SceneFixture {
protected:
    // Preferences and reset stages are static state that outlives a single test, so they are
    // cleared before the content is registered and again in the destructor. A test that wants its
    // own preference must store it after this and before Load.
    WeaponEffectsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    ~WeaponEffectsContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // The step after loading gives the scene a frame before anything is looked up in it. This
    // stays a void function because ASSERT_NE returns without a value.
    void Load(const char* scene) {
        world().LoadScene(scene);
        Step();
        root = GameObject::Find(content::scenes::PlayerObject);
        ASSERT_NE(root, nullptr);
        holder = root->GetComponent<WeaponController>();
        ASSERT_NE(holder, nullptr);
    }

    // The offset is added to the player's position along the world axes and does not turn with the
    // player. It places the middle of the box, so a depth of 4 puts the near face 2 m closer than
    // the offset says. Needs root from Load.
    HitEntity* Dummy(const Vector3& ahead, const Vector3& size) {
        GameObject* object = GameObject::Create("Dummy");
        object->SetLayer(CharacterLayer);
        object->transform()->SetPosition(root->transform()->position() + ahead);
        object->AddComponent<engine::BoxCollider>()->SetSize(size);
        auto* dummy = object->AddComponent<HitEntity>();
        dummy->Faction = Faction::Gang;
        return dummy;
    }

    // A copy under the right hand, in the holder's slot and in hand.
    template <class T> T* Hold(const char* templateName, int slot) {
        engine::Transform* parent = root->transform()->Find(HandPlaceholder);
        EXPECT_NE(parent, nullptr);
        GameObject* copy = world().Instantiate(*world().GetTemplate(templateName), parent);
        auto* weapon = copy->GetComponent<T>();
        // The copy gets one step while still active, then is switched off and put in the slot, so
        // that taking it in hand goes through ChooseSlot like any other weapon change.
        Step();
        copy->SetActive(false);
        // Replaces whatever the slot held; the slot number indexes the set directly and must lie
        // within it.
        holder->WeaponSet.Slots[static_cast<std::size_t>(slot)].WeaponInstance = weapon;
        holder->ChooseSlot(slot);
        EXPECT_EQ(holder->currentWeapon.get(), weapon);
        return weapon;
    }

    GameObject* root = nullptr;
    WeaponController* holder = nullptr;
};

// The fire area held with the Blaster in hand: each shot draws the jagged beam from the muzzle
// to the dummy under the crosshair; half a second after the finger lifts it is gone, and the
// line goes back to its pool when the Blaster is put away.
TEST_F(WeaponEffectsContentTest, TheBlastersBeamRunsFromItsMuzzleToTheDummyAndFades) {
    // Stored before the scene loads, so the player aims by hand from the first frame and the shot
    // follows the crosshair.
    BaseProfile::StoreValue<bool>(false, TargetManager::AutoAimKey);
    Load("Game");
    HitEntity* dummy = Dummy(Vector3(0, 1.5f, 14), Vector3(4, 4, 4));
    auto* blaster = Hold<EnergyAmmoRangedWeapon>(content::scenes::BlasterTemplate, 2);
    auto* tracer = blaster->GetComponent<LaserTracer>();
    ASSERT_NE(tracer, nullptr);
    ASSERT_NE(tracer->LaserPrefab.get(), nullptr);

    engine::InputFeed::TouchBegan(4, {1180, 100});
    engine::LineRenderer* beam = nullptr;
    // A line may be held before it has any points, so the loop waits for both, for at most 60
    // steps. The pointer is read again after each step because the tracer takes its line only when
    // it needs one.
    for (int i = 0; i < 60 && (beam == nullptr || beam->positionCount() == 0); ++i) {
        Step();
        beam = tracer->currentLaser.get();
    }
    ASSERT_NE(beam, nullptr) << "a shot took a beam";
    ASSERT_GE(beam->positionCount(), 3) << "about 12 m: jittered points every 5 m";
    EXPECT_EQ(beam->GetPosition(0), blaster->Muzzle->position());
    // The beam leaves the muzzle along the crosshair's ray, as long as the ray was: it ends
    // beside the hit by the muzzle's offset from the camera.
    const Vector3 muzzle = blaster->Muzzle->position();
    const Vector3 end = beam->GetPosition(beam->positionCount() - 1);
    EXPECT_NEAR(Vector3::Distance(end, muzzle), Vector3::Distance(blaster->LastHitPosition, muzzle),
                1e-3f);
    EXPECT_LT(Vector3::Distance(end, blaster->LastHitPosition), 1.0f);
    // The box is 4 deep around its position: 14 m ahead less 2 gives a near face 12 m ahead.
    EXPECT_NEAR(blaster->LastHitPosition.z, dummy->transform()->position().z - 2.0f, 0.05f)
        << "the ray met the dummy's face";
    EXPECT_TRUE(beam->useWorldSpace());
    engine::InputFeed::TouchEnded(4);
    Step();
    EXPECT_LT(dummy->Health->Current, 100.0f);

    // Longer than the half second a beam lasts, counted from after the finger was lifted.
    RunFor(0.7f);
    EXPECT_EQ(beam->positionCount(), 0) << "gone after its life time";
    // Fading only empties the line; the tracer still owns the pooled object until the weapon
    // changes. The beam pointer stays usable after that too, because the object goes back to the
    // pool and is not destroyed.
    EXPECT_TRUE(PoolManager::Instance().IsInUse(beam->gameObject()));
    holder->ChooseSlot(0);
    EXPECT_EQ(tracer->currentLaser.get(), nullptr);
    EXPECT_FALSE(PoolManager::Instance().IsInUse(beam->gameObject())) << "back in its pool";
}

// Each hit effect is an object of its own under "Managers", since it moves to every hit: blood
// with its two pooled splashes, sparks with its burst.
TEST_F(WeaponEffectsContentTest, TheHitEffectsStandAloneUnderTheManagersWithTheirParticles) {
    Load("Game");
    GameObject* managers = GameObject::Find("Managers");
    ASSERT_NE(managers, nullptr);
    BloodHitEffect* blood = BloodHitEffect::Instance();
    SparksHitEffect* sparks = SparksHitEffect::Instance();
    ASSERT_NE(blood, nullptr);
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(blood->transform()->parent(), managers->transform());
    EXPECT_EQ(sparks->transform()->parent(), managers->transform());
    ASSERT_EQ(blood->BloodSFXPrefabs.size(), 2u);
    EXPECT_EQ(blood->BloodSFXPrefabs[0].get(),
              world().GetTemplate(content::scenes::BloodSplash1Template));
    ASSERT_EQ(sparks->emmiters.size(), 1u);

    const Vector3 hit(3, 1, 20);
    sparks->Emit(hit);
    Step();
    EXPECT_EQ(sparks->emmiters[0]->particleCount(), 20);
    // Emitting moves the effect to the hit. Were it a component of the managers object itself,
    // that object and all its children would be dragged along.
    EXPECT_EQ(managers->transform()->position(), Vector3::zero) << "the managers stay put";
}

// The eye laser has two muzzles, its two-beam tracer and the beam template.
TEST_F(WeaponEffectsContentTest, TheEyeLaserHasAMuzzleForEachEyeAndTheTwoBeamTracer) {
    Load("Game");
    GameObject* copy = world().Instantiate(*world().GetTemplate(content::scenes::FireEyesTemplate));
    Step();
    auto* eyes = copy->GetComponent<FireEyes>();
    ASSERT_NE(eyes, nullptr);
    ASSERT_NE(eyes->Muzzle.get(), nullptr);
    ASSERT_NE(eyes->SecondMuzzle.get(), nullptr);
    EXPECT_NE(eyes->Muzzle.get(), eyes->SecondMuzzle.get());
    // A direct child of this copy, which shows that the reference points into the copy and not
    // back into the template.
    EXPECT_EQ(eyes->SecondMuzzle->gameObject()->transform()->parent(), copy->transform());
    auto* tracer = copy->GetComponent<FireEyesTracer>();
    ASSERT_NE(tracer, nullptr);
    EXPECT_EQ(tracer->currentRangedWeapon.get(), eyes);
    // Unlike the muzzles, the beam is meant to be shared: the tracer refers to the line on the
    // template itself.
    EXPECT_EQ(tracer->LaserPrefab.get(), world()
                                             .GetTemplate(content::scenes::LaserBeamTemplate)
                                             ->GetComponent<engine::LineRenderer>());
}

// A plasma cloud's mist starts with the cloud, grows with it and stops when the cloud ends.
TEST_F(WeaponEffectsContentTest, ThePlasmaCloudsMistGrowsWithTheCloudAndStopsWithIt) {
    Load("Game");
    auto* cloud = PoolManager::Instance().GetFromPool<DamageOverTimeArea>(
        world().GetTemplate(content::scenes::PlasmaCloudTemplate), Vector3(0, 1, 30),
        engine::Quaternion::identity);
    ASSERT_NE(cloud, nullptr);
    // The cloud knows its visuals by a more general type, so the cast also checks that the mist is
    // of the expected kind.
    auto* mist = dynamic_cast<AreaVFX*>(cloud->VisualEffects.get());
    ASSERT_NE(mist, nullptr);
    EXPECT_EQ(mist->transform()->parent(), cloud->transform()) << "the copy's own mist";
    cloud->Activate();
    Step();
    EXPECT_TRUE(mist->IsActive());
    // Read one step after activation, as the base for the growth check: one second later the
    // radius must be more than 1 larger.
    const float start = mist->currRadius;
    RunFor(1.0f);
    EXPECT_GT(mist->currRadius, start + 1.0f);
    EXPECT_FLOAT_EQ(mist->transform()->localScale().x, mist->currRadius);
    // With the second already run this makes 6.5 s, just past the cloud's 6 s.
    RunFor(5.5f);
    EXPECT_FALSE(cloud->IsActive());
    EXPECT_FALSE(mist->IsActive()) << "6 s, as the cloud";
}

// The test range's damage meter logs what it took over each 10 s and keeps standing.
TEST_F(WeaponEffectsContentTest, TheRangesDamageMeterLogsTheDamageOfEachWindow) {
    Load(content::scenes::WeaponsRange);
    GameObject* object = GameObject::Find("Range/DPSMeter");
    ASSERT_NE(object, nullptr);
    auto* meter = object->GetComponent<DPSMeter>();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(object->layer(), CharacterLayer);
    // The hit is delivered by a direct call with no attacker, so the total depends on no weapon,
    // aim or fire rate.
    meter->OnHit(DamageType::Bullet, nullptr, 100.0f, Vector3::zero, Vector3::zero, 0.0f);
    // Half a second past the 10 s window, so its line has been logged: 100 damage over 10 s gives
    // a DPS of 10.
    RunFor(10.5f);
    EXPECT_TRUE(log().Contains("Total damage: 100 DPS: 10"));
    EXPECT_FALSE(meter->IsDead());
}

} // namespace
