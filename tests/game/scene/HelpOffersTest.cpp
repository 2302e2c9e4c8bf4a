// What each help offer gives once its video was watched: health, money or gems, stamina, a
// repaired vehicle.

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/PoolManager.h"
#include "game/scene/HealingAds.h"
#include "game/scene/MoneyAds.h"
#include "game/scene/RepairAds.h"
#include "game/scene/SecondBreathAds.h"
#include "game/ui/InGameLogManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Game::Character::CharacterController::Player;

// The tests call HelpAccepted directly, so no video has to play. The offers are given no player of
// their own; they reach the one the fixture puts in PlayerManager.
class HelpOffersTest : public testing_support::SceneFixture {
protected:
    HelpOffersTest() {
        Create("Pools")->AddComponent<PoolManager>();
        // The log needs a row to copy for its messages, so a template with a text is made and
        // handed over as TextSample.
        GameObject* rowTemplate = world().CreateTemplate("LogRow");
        rowTemplate->AddComponent<engine::RectTransform>();
        logManager = Create("Log")->AddComponent<InGameLogManager>();
        logManager->TextSample = rowTemplate->AddComponent<engine::ui::Text>();
        players = Create("PlayerManager")->AddComponent<PlayerManager>();
        Create("Interactions")->AddComponent<PlayerInteractionsManager>();
        players->Player = Create("Robot")->AddComponent<Player>();
    }

    // An empty slot in the stack becomes an empty string rather than being skipped, so the size
    // and order of the list still match the stack.
    [[nodiscard]] std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& row : logManager->MessageStack()) {
            lines.push_back(row ? row->text() : "");
        }
        return lines;
    }

    InGameLogManager* logManager = nullptr;
    PlayerManager* players = nullptr;
};

// Health of -5 is first raised to 1, then 25% of the maximum of 100 is added, giving 26; adding to
// -5 directly would give 20. The second call finds a living player and only adds 25, giving 51.
TEST_F(HelpOffersTest, HealingLiftsADeadPlayerToOneThenAddsItsShare) {
    Player& player = *players->Player;
    player.Health->Max = 100.0f;
    player.Health->Current = -5.0f;
    auto* heal = Create("Heal")->AddComponent<HealingAds>();
    heal->HelpAccepted();
    EXPECT_FLOAT_EQ(player.Health->Current, 26.0f);
    EXPECT_EQ(Lines(), std::vector<std::string>{"+25% HP"});
    heal->HelpAccepted();
    EXPECT_FLOAT_EQ(player.Health->Current, 51.0f);
}

TEST_F(HelpOffersTest, MoneyIsLoggedGemsAreNot) {
    Create("Values")->AddComponent<PlayerInfoManager>();
    // The starting amounts are read rather than assumed, so the checks compare only the change.
    const int money = PlayerInfoManager::Money();
    const int gems = PlayerInfoManager::Gems();
    auto* cash = Create("Cash")->AddComponent<MoneyAds>();
    cash->AdsType = HelpfullAdsType::FreeMoney;
    EXPECT_EQ(cash->HelpType(), HelpfullAdsType::FreeMoney);
    cash->HelpAccepted();
    EXPECT_EQ(PlayerInfoManager::Money(), money + 300);
    EXPECT_EQ(Lines(), std::vector<std::string>{"300 cash"});

    // ByGems turns the same 300 into gems. Money stays at the level the cash offer left, and the
    // single log line is still the one from that offer.
    auto* byGems = Create("Gems")->AddComponent<MoneyAds>();
    byGems->ByGems = true;
    byGems->HelpAccepted();
    EXPECT_EQ(PlayerInfoManager::Gems(), gems + 300);
    EXPECT_EQ(PlayerInfoManager::Money(), money + 300);
    EXPECT_EQ(Lines().size(), 1U) << "no message for gems";
}

// Both offers add half of the maximum: stamina goes from 10 to 10 + 40 = 50, and the vehicle's
// health from 20 to 20 + 100 = 120.
TEST_F(HelpOffersTest, SecondBreathAndRepairGiveTheirShares) {
    Player& player = *players->Player;
    player.stats.stamina.Max = 80.0f;
    player.stats.stamina.Current = 10.0f;
    Create("Breath")->AddComponent<SecondBreathAds>()->HelpAccepted();
    EXPECT_FLOAT_EQ(player.stats.stamina.Current, 50.0f);

    auto* repair = Create("Repair")->AddComponent<RepairAds>();
    // LastDrivableVehicle isn't set at this point, so the call has to return without touching
    // anything.
    repair->HelpAccepted(); // no vehicle yet: nothing
    GameObject* car = Create("Car");
    auto* vehicle = car->AddComponent<DrivableVehicle>();
    GameObject* body = Create("Status");
    // The status sits on a child of the car, not on the car itself, so the repair has to look
    // below the vehicle's own object to find it.
    body->transform()->SetParent(car->transform());
    auto* status = body->AddComponent<VehicleStatus>();
    status->Health->Max = 200.0f;
    status->Health->Current = 20.0f;
    // The same offer object is used again after the vehicle is known, which shows that the vehicle
    // is looked up at each call and not kept from the first.
    PlayerInteractionsManager::Instance()->LastDrivableVehicle = vehicle;
    repair->HelpAccepted();
    EXPECT_FLOAT_EQ(status->Health->Current, 120.0f);
}

} // namespace
