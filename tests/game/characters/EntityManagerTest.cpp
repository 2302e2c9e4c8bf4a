// The entity registry's place look-up and its player.

#include "game/npc/EntityManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/Defence.h"
#include "game/characters/HitEntity.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/PoolManager.h"
#include "game/npc/RagdollWakeUper.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vector3;
using Game::Character::CharacterController::HitEntity;

class EntityManagerTest : public testing_support::SceneFixture {
protected:
    HitEntity* Entity(const char* name, const Vector3& position, const char* tag = "Untagged") {
        engine::GameObject* object = Create(name);
        object->SetTag(tag);
        object->transform()->SetPosition(position);
        auto* entity = object->AddComponent<HitEntity>();
        entity->Initialization(false, true);
        return entity;
    }
};

TEST_F(EntityManagerTest, FindsTheNearestLivingEntityWithinTheRadiusSkippingTheTag) {
    EntityManager& registry = EntityManager::Instance();
    HitEntity* player = Entity("Player", Vector3(0.0f, 0.0f, 0.0f), "Player");
    HitEntity* near = Entity("Near", Vector3(1.5f, 0.0f, 0.0f));
    HitEntity* far = Entity("Far", Vector3(0.0f, 0.0f, 1.9f));
    Entity("Outside", Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(registry.Find(Vector3::zero, 2.0f, "Player"), near);
    EXPECT_EQ(registry.Find(Vector3::zero, 2.0f, "Robot"), player);
    registry.OnDeath(near);
    EXPECT_EQ(registry.Find(Vector3::zero, 2.0f, "Player"), far) << "the dead are not found";
    engine::Object::DestroyImmediate(far->gameObject());
    EXPECT_EQ(registry.Find(Vector3::zero, 2.0f, "Player"), nullptr) << "nor the destroyed";

    EXPECT_EQ(registry.Player(), nullptr);
    registry.RegisterPlayer(player);
    EXPECT_EQ(registry.Player(), player);
    engine::Object::DestroyImmediate(player->gameObject());
    EXPECT_EQ(registry.Player(), nullptr);
}

// Pooled NPCs, vehicles and ragdolls around a point go back to their pools; those beyond the
// radius, the player and the player's own ragdoll stay.
TEST_F(EntityManagerTest, EnemiesAndRagdollsAroundAPointGoBackToTheirPools) {
    auto* pool = Create("Pools")->AddComponent<PoolManager>();
    engine::GameObject* npcTemplate = world().CreateTemplate("Npc");
    npcTemplate->AddComponent<HitEntity>();
    engine::GameObject* carTemplate = world().CreateTemplate("Car");
    engine::GameObject* carStatus = engine::GameObject::Create("Status", *carTemplate->scene());
    carStatus->transform()->SetParent(carTemplate->transform());
    carStatus->AddComponent<VehicleStatus>();
    engine::GameObject* ragdollTemplate = world().CreateTemplate("Ragdoll");
    ragdollTemplate->AddComponent<RagdollWakeUper>();

    auto take = [&](engine::GameObject* prefab, const Vector3& position) {
        engine::GameObject* object =
            pool->GetFromPool(prefab, position, engine::Quaternion::identity);
        if (auto* entity = object->GetComponentInChildren<HitEntity>()) {
            entity->Initialization(false, true);
        }
        return object;
    };
    engine::GameObject* nearNpc = take(npcTemplate, Vector3(100.0f, 0.0f, 0.0f));
    engine::GameObject* farNpc = take(npcTemplate, Vector3(0.0f, 0.0f, 261.0f));
    engine::GameObject* deadNpc = take(npcTemplate, Vector3(10.0f, 0.0f, 0.0f));
    EntityManager& registry = EntityManager::Instance();
    registry.OnDeath(deadNpc->GetComponent<HitEntity>());
    engine::GameObject* car = take(carTemplate, Vector3(0.0f, 0.0f, -250.0f));
    HitEntity* player = Entity("Player", Vector3(1.0f, 0.0f, 0.0f), "Player");
    registry.RegisterPlayer(player);

    auto lay = [&](const Vector3& position, engine::GameObject* body) {
        engine::GameObject* ragdoll =
            pool->GetFromPool(ragdollTemplate, position, engine::Quaternion::identity);
        ragdoll->GetComponent<RagdollWakeUper>()->Init(body, 10.0f, 5.0f, {}, {});
        return ragdoll;
    };
    engine::GameObject* nearRagdoll = lay(Vector3(5.0f, 0.0f, 0.0f), nearNpc);
    engine::GameObject* farRagdoll = lay(Vector3(300.0f, 0.0f, 0.0f), farNpc);
    engine::GameObject* playerRagdoll = lay(Vector3(2.0f, 0.0f, 0.0f), player->gameObject());

    registry.ReturnToPoolAllEnemiesAroundPoint(Vector3::zero, 260.0f);
    EXPECT_FALSE(nearNpc->activeSelf()) << "within the radius: back in its pool";
    EXPECT_FALSE(car->activeSelf()) << "a vehicle goes back by its health entity's parent";
    EXPECT_TRUE(car->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(farNpc->activeSelf()) << "beyond the radius";
    EXPECT_TRUE(deadNpc->activeSelf()) << "not living";
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_FALSE(nearRagdoll->activeSelf());
    EXPECT_TRUE(farRagdoll->activeSelf());
    EXPECT_TRUE(playerRagdoll->activeSelf()) << "the player's own ragdoll stays";

    // A ragdoll let go is no longer a living one.
    farRagdoll->GetComponent<RagdollWakeUper>()->DeInit();
    registry.ReturnAllLivingRagdollsAroundPoint(Vector3(300.0f, 0.0f, 0.0f), 10.0f);
    EXPECT_TRUE(farRagdoll->activeSelf());
}

} // namespace
