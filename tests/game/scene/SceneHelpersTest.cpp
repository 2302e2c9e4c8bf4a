/*
 * Checks two small scene components: HideMe, which switches models off while the player sits in a
 * vehicle, and TestsHelper, which hurts or ragdolls a chosen entity and clears the help offer
 * timer. HideMe reacts to a flag on a frame, so its test changes the flag and then steps the
 * scene. TestsHelper is called directly, and its effect is read from a recording entity, an
 * exception text, the log or the timer. It picks up the current player while being created, so a
 * player must exist first, or the test assigns the entity afterwards.
 */
#include "engine/core/GameObject.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/scene/HideMe.h"
#include "game/scene/TestsHelper.h"
#include "game/ui/HelpfullAdsManager.h"
#include "tests/support/SceneFixture.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Human;
using Game::Character::CharacterController::Player;

class SceneHelpersTest : public testing_support::SceneFixture {
protected:
    template <class T> T* Make(const std::string& name) { return Create(name)->AddComponent<T>(); }
};

// ---------------------------------------------------------------- models hidden in a vehicle

TEST_F(SceneHelpersTest, HideMeHidesTheModelsWhileThePlayerSits) {
    auto* interactions = Make<PlayerInteractionsManager>("Interactions");
    GameObject* helmet = Create("Helmet");
    auto* hide = Make<HideMe>("Body");
    // The null entry checks that a missing model is skipped and the others are still hidden.
    hide->Models = {helmet, nullptr};
    // With no models there is nothing to hide, so isHiden stays false here even while the player
    // sits.
    auto* empty = Make<HideMe>("Nothing");

    Step();
    EXPECT_TRUE(helmet->activeSelf());
    interactions->sitInVehicle = true;
    Step();
    EXPECT_FALSE(helmet->activeSelf());
    EXPECT_TRUE(hide->isHiden);
    EXPECT_FALSE(empty->isHiden);
    interactions->sitInVehicle = false;
    Step();
    EXPECT_TRUE(helmet->activeSelf());
    EXPECT_FALSE(hide->isHiden);
}

// ---------------------------------------------------------------- editor test helper

class Dummy : public Human {
public:
    // Records the arguments and doesn't call the base, so no health is changed and the test sees
    // exactly what the helper passed.
    void OnHit(DamageType type, HitEntity* owner, float damage, const Vector3& pos,
               const Vector3& vector, float reduction) override {
        hits.push_back({type, owner, damage, pos, vector, reduction});
    }
    // The pair keeps the order of the parameters: canWakeUp first, then isDrowning.
    void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning) override {
        ragdolls.push_back({canWakeUp, isDrowning});
    }
    // The fields follow the parameter order of OnHit, because push_back fills them by position.
    struct Hit {
        DamageType type;
        HitEntity* owner;
        float damage;
        Vector3 pos, vector;
        float reduction;
    };
    std::vector<Hit> hits;
    std::vector<std::pair<bool, bool>> ragdolls;
};

// An entity that can be hit but isn't a Human, needed for the case where a ragdoll is refused.
class Crate : public HitEntity {};

TEST_F(SceneHelpersTest, TestsHelperActsOnTheCurrentPlayerByDefault) {
    auto* players = Make<PlayerManager>("PlayerManager");
    Make<PlayerInteractionsManager>("Interactions");
    // The player must be in place before the helper is made on the next line, since the helper
    // takes its default entity at that moment.
    players->Player = Make<Player>("Robot");
    auto* helper = Make<TestsHelper>("Tests");
    EXPECT_EQ(helper->CurrentHitEntity.get(), players->Player.get());
}

TEST_F(SceneHelpersTest, TestsHelperHurtsAndRagdollsItsEntity) {
    auto* dummy = Make<Dummy>("Dummy");
    auto* helper = Make<TestsHelper>("Tests");
    // There is no PlayerManager in this scene, so the entity is set by hand.
    helper->CurrentHitEntity = dummy;
    helper->dmg = 40.0f;
    helper->CanWakeUp = false;

    helper->SetDamage();
    ASSERT_EQ(dummy->hits.size(), 1u);
    EXPECT_EQ(dummy->hits[0].type, DamageType::Instant);
    EXPECT_EQ(dummy->hits[0].owner, nullptr);
    EXPECT_EQ(dummy->hits[0].damage, 40.0f);
    EXPECT_EQ(dummy->hits[0].pos, Vector3::zero);
    EXPECT_EQ(dummy->hits[0].reduction, 0.0f);
    // CanWakeUp is passed on as false, and the second false says the entity isn't drowning.
    helper->ChangeOnRagdoll();
    EXPECT_EQ(dummy->ragdolls, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

TEST_F(SceneHelpersTest, TestsHelperThrowsWithItsMessages) {
    auto* helper = Make<TestsHelper>("Tests");
    // Turns a throw into its text and a normal return into "no exception", so a call that doesn't
    // throw fails with a readable comparison.
    auto message = [](auto call) {
        try {
            call();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { helper->SetDamage(); }), "Don't have hit entity for set damage");
    EXPECT_EQ(message([&] { helper->ChangeOnRagdoll(); }),
              "Don't have hit entity for change on ragdoll");
    // With an entity set the first check passes, and the failure now comes from the crate not
    // being a Human.
    helper->CurrentHitEntity = Make<Crate>("Crate");
    EXPECT_EQ(message([&] { helper->ChangeOnRagdoll(); }), "Can't change on ragdoll");
}

TEST_F(SceneHelpersTest, TestsHelperClearsTheHelpOfferTimer) {
    auto* helper = Make<TestsHelper>("Tests");
    // This call must come before the manager is made: without one the helper logs an error and
    // doesn't throw.
    helper->HelpfulAds();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "HelpfullAdsManager is not initialized"));
    auto* helps = Make<HelpfullAdsManager>("Helps");
    helps->HelpTimerLength = 30.0f;
    helper->HelpfulAds();
    EXPECT_EQ(helps->HelpTimerLength, 0.0f);
}

} // namespace
