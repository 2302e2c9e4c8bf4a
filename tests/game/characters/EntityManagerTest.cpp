// The entity registry's place look-up and its player, without the game's rules.

#include "game/npc/EntityManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/HitEntity.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vector3;
using Game::Character::CharacterController::HitEntity;

class EntityManagerTest : public testing_support::SceneFixture {
protected:
    // Gives the registry something to find. The default tag is neither of the two tags the
    // searches skip, so an entity made without one is a candidate in both.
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
    // Near at 1.5 and Far at 1.9 both lie inside the radius of 2 and the closer one wins.
    EXPECT_EQ(registry.Find(Vector3::zero, 2.0f, "Player"), near);
    // Nothing here carries the tag Robot, so no entity is skipped and the player, at distance 0,
    // is nearest.
    EXPECT_EQ(registry.Find(Vector3::zero, 2.0f, "Robot"), player);
    registry.OnDeath(near);
    EXPECT_EQ(registry.Find(Vector3::zero, 2.0f, "Player"), far) << "the dead are not found";
    // From here only the player lies within 2 units, and its tag is skipped, so the search must
    // give null.
    engine::Object::DestroyImmediate(far->gameObject());
    EXPECT_EQ(registry.Find(Vector3::zero, 2.0f, "Player"), nullptr) << "nor the destroyed";

    EXPECT_EQ(registry.Player(), nullptr);
    registry.RegisterPlayer(player);
    EXPECT_EQ(registry.Player(), player);
    // The player is destroyed without being unregistered; the registry must then answer null, not
    // the old pointer.
    engine::Object::DestroyImmediate(player->gameObject());
    EXPECT_EQ(registry.Player(), nullptr);
}

} // namespace
