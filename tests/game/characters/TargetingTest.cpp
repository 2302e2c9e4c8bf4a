/*
 * Tests how TargetManager decides what a shot hits, what the crosshair locks on to and where a
 * weapon fires. Bodies are cubes with a faction on named layers, and a ray cast against them
 * yields a CastResult with target type, entity, position and length. Faction relations from a
 * small table separate friends from enemies. The camera tests add a crosshair in screen pixels,
 * and let frames run so that the manager updates its own aim before the result is read. Layer
 * names and stored settings are global, so the fixture restores both.
 */
#include "game/characters/TargetManager.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HitEntity.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/BaseProfile.h"
#include "game/weapons/RangedWeapon.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;

constexpr int CharacterLayer = 13;
constexpr int VehicleLayer = 9;

class TargetingTest : public testing_support::SceneFixture {
protected:
    TargetingTest() {
        engine::PlayerPrefs::Reset();
        engine::LayerMask::SetLayerName(CharacterLayer, "Character");
        engine::World::ConstructionScope scope(world());
        auto* factions = Create("Factions")->AddComponent<FactionsManager>();
        // One relation is enough for the tests: police and civilians are friendly, while police
        // and gang are left out of the table and are expected to count as enemies.
        factions->LoadFactionsTable(R"({"NpcRelations": [
            {"First": "Police", "Second": "Civilian", "Relations": "Friendly"}]})");
        targeting = Create("Targeting")->AddComponent<TargetManager>();
        // Layer 0 is included so that plain objects such as the wall in the last test stop a ray
        // too.
        targeting->ShootingLayerMask = (1 << 0) | (1 << CharacterLayer) | (1 << VehicleLayer);
        targeting->AimingLayerMask = targeting->ShootingLayerMask;
    }
    ~TargetingTest() override {
        engine::LayerMask::ResetNames();
        engine::PlayerPrefs::Reset();
    }

    // Makes a cube centred on the position, so the face a ray meets is half a size nearer. T
    // selects the kind of entity, for example VehicleStatus for a car.
    template <class T = HitEntity>
    T* Body(const char* name, Faction faction, const Vector3& position, float size = 1.0f,
            int layer = CharacterLayer) {
        engine::GameObject* object = Create(name);
        object->SetLayer(layer);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(size, size, size));
        auto* entity = object->AddComponent<T>();
        entity->Faction = faction;
        return entity;
    }

    TargetManager* targeting = nullptr;
};

TEST_F(TargetingTest, CastsTellFriendsFromEnemiesAndNeverAnswerTheOwner) {
    HitEntity* cop = Body("Cop", Faction::Police, Vector3::zero);
    Body("Civilian", Faction::Civilian, Vector3(0.0f, 0.0f, 10.0f));
    Body("Gangster", Faction::Gang, Vector3(5.0f, 0.0f, 10.0f));
    Step();

    // The ray starts at z 1, outside the cop's own box. The civilian's near face is at 10 - 0.5 =
    // 9.5, which gives a ray length of 8.5.
    CastResult friendly = targeting->ShootFromAt(cop, Vector3(0, 0, 1), Vector3::forward, 50.0f);
    const CastResult hostile =
        targeting->ShootFromAt(cop, Vector3(5, 0, 1), Vector3::forward, 50.0f);
    // Read after the second cast on purpose: a result sharing storage with that cast would now
    // show the gangster.
    EXPECT_EQ(friendly.TargetType, TargetType::Default) << "a copy outlives the next cast";
    ASSERT_NE(friendly.HitEntity.get(), nullptr);
    EXPECT_EQ(friendly.HitEntity->Faction, Faction::Civilian);
    EXPECT_NEAR(friendly.RayLength, 8.5f, 1e-3f);
    EXPECT_EQ(hostile.TargetType, TargetType::Enemy);
    EXPECT_EQ(hostile.HitEntity->Faction, Faction::Gang);

    // The ray runs from z -3 to -0.1 and meets the cop's own box at -0.5. The hit still counts as
    // something solid, but no entity is reported.
    const CastResult own = targeting->ShootFromAt(cop, Vector3(0, 0, -3), Vector3::forward, 2.9f);
    EXPECT_EQ(own.TargetType, TargetType::Default);
    EXPECT_EQ(own.HitEntity.get(), nullptr) << "the owner's own collider";

    // At x 20 nothing is in the way, so the result falls back to the end of the ray at full range.
    const CastResult miss = targeting->ShootFromAt(cop, Vector3(20, 0, 0), Vector3::forward, 30.0f);
    EXPECT_EQ(miss.TargetType, TargetType::None);
    EXPECT_NEAR(miss.HitPosition.z, 30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(miss.RayLength, 30.0f);
}

TEST_F(TargetingTest, AShotThroughACarHitsADriverWithinFourMetres) {
    HitEntity* gangster = Body("Gangster", Faction::Gang, Vector3(0, 0, -5));
    struct Case {
        float behind; // the driver behind the point where the ray enters the car
        bool driverHit;
    };
    // The car's near face is at 10 - 1 = 9. With the driver 2 m behind it, his own face is at 11 -
    // 0.25 = 10.75, and that is the hit point. At 5 m he is out of reach and the car takes the hit
    // at 9.
    for (const Case& c : {Case{2.0f, true}, Case{5.0f, false}}) {
        auto* car =
            Body<VehicleStatus>("Car", Faction::Police, Vector3(0, 0, 10), 2.0f, VehicleLayer);
        HitEntity* driver = Body("Driver", Faction::Police, Vector3(0, 0, 9.0f + c.behind), 0.5f);
        Step();
        const CastResult result =
            targeting->ShootFromAt(gangster, Vector3::zero, Vector3::forward, 100.0f);
        EXPECT_EQ(result.TargetType, TargetType::Enemy);
        EXPECT_EQ(result.HitEntity.get(), c.driverHit ? driver : static_cast<HitEntity*>(car))
            << c.behind;
        EXPECT_NEAR(result.HitPosition.z, c.driverHit ? 9.0f + c.behind - 0.25f : 9.0f, 1e-3f);
        // Removed immediately, so that the next pass does not cast against this car and driver.
        engine::Object::DestroyImmediate(car->gameObject());
        engine::Object::DestroyImmediate(driver->gameObject());
    }
}

TEST_F(TargetingTest, AutoAimFindsTheLivingUnderTheCrosshairAndColoursIt) {
    engine::GameObject* eye = Create("Camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    targeting->Camera = camera;
    engine::GameObject* home = Create("CrosshairStart");
    // The middle of the screen in pixels. An unrotated camera at the origin looks along z there,
    // straight at the enemy placed 10 m ahead.
    const Vector3 centre(camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f, 0.0f);
    home->transform()->SetPosition(centre);
    targeting->CrosshairStart = home->transform();
    targeting->CrosshairImage = Create("Crosshair")->AddComponent<engine::ui::Image>();
    HitEntity* enemy = Body("Enemy", Faction::Gang, Vector3(0, 0, 10));
    RunFor(0.6f);
    EXPECT_TRUE(targeting->UseAutoAim) << "stored default";
    EXPECT_EQ(targeting->AutoAimTarget.get(), enemy->transform());
    EXPECT_EQ(targeting->CrosshairImage->color(), engine::Color::red);

    targeting->ChangeAutoAim();
    Step();
    EXPECT_EQ(targeting->CrosshairImage->color(), engine::Color::white) << "auto-aim off";
    // The fallback passed is true, so reading false proves that the switch was stored and not
    // merely kept in the object.
    EXPECT_FALSE(BaseProfile::ResolveValue<bool>(TargetManager::AutoAimKey, true));

    enemy->Dead = true;
    RunFor(0.6f);
    EXPECT_EQ(targeting->AutoAimTarget.get(), nullptr) << "a dead body is no target";
}

TEST_F(TargetingTest, ACrosshairBehindTheBackFiresAlongTheCamera) {
    engine::GameObject* eye = Create("Camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    targeting->Camera = camera;
    engine::GameObject* home = Create("CrosshairStart");
    home->transform()->SetPosition(
        Vector3(camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f, 0.0f));
    targeting->CrosshairStart = home->transform();
    auto* image = Create("Crosshair")->AddComponent<engine::ui::Image>();
    image->transform()->SetPosition(home->transform()->position());
    targeting->CrosshairImage = image;

    engine::GameObject* gun = Create("Gun");
    auto* weapon = gun->AddComponent<RangedWeapon>();
    engine::GameObject* muzzle = Create("Muzzle");
    muzzle->transform()->SetPosition(Vector3(0, 0, 5));
    weapon->Muzzle = muzzle->transform();
    // The crosshair rests on a wall between the camera and the muzzle: the aim point lies
    // behind the muzzle.
    engine::GameObject* wall = Create("Wall");
    // The wall's near face is at z 2.9 and the muzzle at z 5, so the direction from muzzle to aim
    // point is straight back, -z. That is the case in which the weapon's muzzle direction matters.
    wall->transform()->SetPosition(Vector3(0, 0, 3));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4, 4, 0.2f));
    BaseProfile::StoreValue<bool>(false, TargetManager::AutoAimKey); // the crosshair stays home
    Step();
    Vector3 direction;
    targeting->ShootFromCamera(nullptr, Vector3::zero, direction, 10.0f, weapon, false);
    EXPECT_NEAR(direction.z, 1.0f, 1e-4f) << "the camera's forward, not back out of the muzzle";
    // The same shot with the check switched off: the direction now goes from the muzzle to the
    // point on the wall.
    weapon->IgnoreMuzzleDirection = true;
    targeting->ShootFromCamera(nullptr, Vector3::zero, direction, 10.0f, weapon, false);
    EXPECT_NEAR(direction.z, -1.0f, 1e-4f) << "a weapon that ignores its muzzle fires at the point";
}

} // namespace
