/*
 * Checks how factions stand to one another and to the player, from a small JSON table in which
 * civilians are the police's friends and the gang their enemy. A crime lowers the standing with
 * the police and with their friends, the police standing gives the star count, and quiet time
 * brings the standings back up. The manager is driven by direct calls, and by simulated time for
 * the recovery. Standings are also saved to and loaded from the profile store, which outlives a
 * single manager, so a second manager can read what was stored before it was created.
 */
#include "game/characters/FactionsManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/characters/HitEntity.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Relations;

class FactionsTest : public testing_support::SceneFixture {
protected:
    // Preferences are reached through static calls and do not belong to the test world, so they
    // are cleared on both sides of a test; otherwise standings stored by one test could be loaded
    // by the next.
    FactionsTest() { engine::PlayerPrefs::Reset(); }
    ~FactionsTest() override { engine::PlayerPrefs::Reset(); }

    // Builds a manager with the given table. The load is checked with EXPECT rather than ASSERT
    // because a fatal GoogleTest assertion cannot be used in a function that returns a value.
    FactionsManager* Factions(const char* table = R"({"NpcRelations": [
        {"First": "Police", "Second": "Civilian", "Relations": "Friendly"},
        {"First": "Gang", "Second": "Police", "Relations": "Hostile"}]})") {
        engine::World::ConstructionScope scope(world());
        auto* factions = Create("Factions")->AddComponent<FactionsManager>();
        EXPECT_TRUE(factions->LoadFactionsTable(table));
        return factions;
    }
    HitEntity* Person(Faction faction) {
        auto* person = Create("Person")->AddComponent<HitEntity>();
        person->Faction = faction;
        return person;
    }
};

TEST_F(FactionsTest, RelationsFollowTheRulesAndUnlistedPairsAreAdded) {
    FactionsManager* factions = Factions();
    // Gang with Gang is not in the table, so the friendly answer comes from a rule for equal
    // factions. NoneFaction is neutral in the same way, without an entry.
    EXPECT_EQ(factions->GetRelations(Faction::Gang, Faction::Gang), Relations::Friendly);
    EXPECT_EQ(factions->GetRelations(Faction::NoneFaction, Faction::Police), Relations::Neutral);
    // The table lists Police first and Civilian second; asking in the other order must find the
    // same entry.
    EXPECT_EQ(factions->GetRelations(Faction::Civilian, Faction::Police), Relations::Friendly);
    EXPECT_EQ(factions->GetRelations(Faction::Police, Faction::Gang), Relations::Hostile);
    const std::size_t pairs = factions->NpcRelationsList.size();
    // Asking about an unlisted pair answers Neutral and also stores the pair, so this query makes
    // the list one longer.
    EXPECT_EQ(factions->GetRelations(Faction::Mafia, Faction::Yakuza), Relations::Neutral);
    EXPECT_EQ(factions->NpcRelationsList.size(), pairs + 1);
    // A standing of -10 already counts as hostile, and it does so whichever side the player is on
    // in the query.
    factions->ChangePlayerRelations(Faction::Mafia, -10.0f);
    EXPECT_EQ(factions->GetRelations(Faction::Player, Faction::Mafia), Relations::Hostile);
    EXPECT_EQ(factions->GetRelations(Faction::Mafia, Faction::Player), Relations::Hostile);
}

TEST_F(FactionsTest, CrimesLowerThePoliceAndItsFriendsAndGiveStars) {
    FactionsManager* factions = Factions();
    for (int i = 0; i < 3; ++i) {
        factions->CommitedACrime();
    }
    // Three crimes at one point each give -3. The civilians fall by the same amount because the
    // table makes them friends of the police.
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -3.0f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Civilian), -3.0f);
    EXPECT_EQ(factions->CurrentStarsCount(), 1);
    for (int i = 0; i < 5; ++i) {
        factions->CommitedACrime();
    }
    // Eight crimes in all put the police at -8, which is worth four stars, against one star at -3.
    EXPECT_EQ(factions->CurrentStarsCount(), 4);
    factions->ChangePlayerRelations(Faction::Police, -1.5f); // -9.5
    // At -9.5 the police are not yet hostile, so this crime counts and gives -10.5. The next one
    // finds them hostile and changes nothing; otherwise the value would be -11.5.
    factions->CommitedACrime();
    factions->CommitedACrime();
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -10.5f)
        << "a hostile police stops counting";

    // The first call names the police themselves. The second also takes the police, but the
    // standing checked afterwards is that of their friends, the civilians, which has to be back at
    // 0.
    factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
    factions->ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
    EXPECT_EQ(factions->CurrentStarsCount(), 0) << "the death reset";
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Civilian), 0.0f);
}

TEST_F(FactionsTest, AVictimCountsOnceUntilItGoesBackToItsPool) {
    FactionsManager* factions = Factions();
    auto* pools = Create("Pools")->AddComponent<PoolManager>();
    engine::GameObject* civilianTemplate = world().CreateTemplate("Civilian");
    // The faction is set on the template so that the bodies taken from the pool are civilians,
    // whom the police befriend; hurting one is therefore a crime.
    civilianTemplate->AddComponent<HitEntity>()->Faction = Faction::Civilian;
    engine::GameObject* taken = pools->GetFromPool(civilianTemplate);
    auto* victim = taken->GetComponent<HitEntity>();

    // Two attacks on the same victim cost one point in total, so the police stand at -1 and not at
    // -2.
    factions->PlayerAttackHuman(victim);
    factions->PlayerAttackHuman(victim);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -1.0f);
    factions->PlayerAttackHuman(Person(Faction::Gang));
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -1.0f)
        << "hurting someone the police do not befriend is no crime";

    // Going through the pool ends the victim's earlier count, so the next attack is a new crime
    // and takes the police from -1 to -2.
    pools->ReturnToPool(taken);
    engine::GameObject* again = pools->GetFromPool(civilianTemplate);
    factions->PlayerAttackHuman(again->GetComponent<HitEntity>());
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -2.0f);
}

TEST_F(FactionsTest, StandingRecoversAfterTheQuietPeriodAndFriendsGainWithoutALimit) {
    FactionsManager* factions = Factions();
    factions->ChangePlayerRelations(Faction::Civilian, -3.0f);
    factions->CommitedACrime(); // police -1, civilians -4
    RunFor(19.9f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -1.0f) << "quiet period";
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Civilian), -4.0f);
    // 19.9 s and 1.1 s make 21 s since the crime, and exactly one gain of 0.5 has been made by
    // then.
    RunFor(1.1f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -0.5f) << "21 s after";
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Civilian), -3.5f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), 0.0f);
    // The police have reached 0 and stop there. The civilians stop with them at -3, that is -4
    // plus two gains of 0.5, although they are still below 0.
    RunFor(5.0f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), 0.0f) << "then it stays";
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Civilian), -3.0f)
        << "friends recover with the police only";

    // Changing a standing directly affects just the named faction and starts no new quiet period:
    // the police gain 0.5 within the next second, even from a hostile -10.
    factions->ChangePlayerRelations(Faction::Police, -10.0f);
    factions->ChangePlayerRelations(Faction::Civilian, 3.0f); // 0
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -9.5f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Civilian), 0.5f)
        << "a friend gains the police's 0.5 past 0";
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Civilian), 1.0f);
}

TEST_F(FactionsTest, OnlyTheNonIgnoredStandingsAreSavedAndBadStoresAreSkipped) {
    FactionsManager* factions = Factions();
    factions->ChangePlayerRelations(Faction::Police, -4.0f);
    factions->ChangePlayerRelations(Faction::Gang, 3.0f);
    factions->ChangePlayerRelations(Faction::Civilian, -2.0f);
    factions->SavePlayerRelations();
    // Gang is the one faction of the three that is saved. Police and Civilian were changed as
    // well, but must not appear in either list.
    EXPECT_EQ(BaseProfile::ResolveArray<int>("PlayerRelationsFactions"),
              std::vector<int>{static_cast<int>(Faction::Gang)});
    EXPECT_EQ(BaseProfile::ResolveArray<float>("PlayerRelationsValues"), std::vector<float>{3.0f});

    // Three factions but two values, one of them unknown.
    BaseProfile::StoreArray<int>(
        {static_cast<int>(Faction::Mafia), 99, static_cast<int>(Faction::Yakuza)},
        "PlayerRelationsFactions");
    // The lists are matched by position: Mafia gets 5, the unknown 99 uses up 7, and Yakuza has no
    // value left and stays at 0.
    BaseProfile::StoreArray<float>({5.0f, 7.0f}, "PlayerRelationsValues");
    FactionsManager* loaded = Factions();
    EXPECT_FLOAT_EQ(loaded->GetPlayerRelationsValue(Faction::Mafia), 5.0f);
    EXPECT_FLOAT_EQ(loaded->GetPlayerRelationsValue(Faction::Yakuza), 0.0f);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "unknown stored faction 99"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "3 stored factions but 2 values"));

    // Clearing removes the stored entry itself; a saved empty list would still have a value.
    FactionsManager::ClearPlayerRelations();
    EXPECT_FALSE(BaseProfile::ResolveArray<int>("PlayerRelationsFactions").has_value());
}

TEST_F(FactionsTest, ABrokenTableChangesNothing) {
    FactionsManager* factions = Factions();
    const std::size_t pairs = factions->NpcRelationsList.size();
    // Text that does not parse makes the load fail and leaves the pairs from the earlier table in
    // place.
    EXPECT_FALSE(factions->LoadFactionsTable("{not json"));
    EXPECT_EQ(factions->NpcRelationsList.size(), pairs);
    // An unknown name does not fail the load; just that pair is dropped. The list ends up empty
    // because a successful load replaces the old pairs instead of adding to them.
    EXPECT_TRUE(factions->LoadFactionsTable(
        R"({"NpcRelations": [{"First": "Nobody", "Second": "Police", "Relations": "Friendly"}]})"));
    EXPECT_TRUE(factions->NpcRelationsList.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "a faction pair is skipped"));

    // A standing a float cannot hold is skipped like an unknown name.
    EXPECT_TRUE(factions->LoadFactionsTable(
        R"({"PlayerDefaultRelations": [{"Faction": "Gang", "Value": NaN},)"
        R"({"Faction": "Police", "Value": 1e300}, {"Faction": "Mafia", "Value": -Infinity},)"
        R"({"Faction": "Yakuza", "Value": -5}]})"));
    // NaN, 1e300 and -Infinity are dropped, as the largest finite float is about 3.4e38, so
    // Yakuza's -5 is left alone. ASSERT stops the test here before index 0 is read from an empty
    // list.
    ASSERT_EQ(factions->PlayerDefaultRelations.size(), 1u);
    EXPECT_EQ(factions->PlayerDefaultRelations[0].RelationValue, -5.0f);
}

} // namespace
