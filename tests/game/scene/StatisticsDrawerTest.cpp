// The statistics panels: the top-five lists and the pie of transformer uses.

#include "game/scene/StatisticsDrawer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/ui/PieChartStatisticsElement.h"
#include "game/ui/StatisticsElement.h"
#include "game/ui/TransformerStatiscticPanel.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Type = StatisticsManager::StatisticsType;

class StatisticsDrawerTest : public testing_support::SceneFixture {
protected:
    // Stored values and reset stages are cleared before the manager is created, so counters left
    // by an earlier test can't show up in the lists.
    StatisticsDrawerTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        statistics = Create("Statistics")->AddComponent<StatisticsManager>();
    }
    ~StatisticsDrawerTest() override {
        // PlayerTransformer is static and may hold a lambda that refers to a local variable of a
        // test, so it must be dropped before anything can call it after that test.
        StatisticsManager::PlayerTransformer = nullptr;
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    GameObject* Ui(const std::string& name, engine::Transform* parent = nullptr) {
        GameObject* object = Create(name);
        object->AddComponent<engine::RectTransform>();
        if (parent != nullptr) {
            object->transform()->SetParent(parent, false);
        }
        return object;
    }

    // A row whose name, value and image parts are wired to its own children. It is switched off at
    // the end, so the template itself isn't shown; the rows are made from it.
    GameObject* RowTemplate() {
        GameObject* row = Ui("Row");
        auto* element = row->AddComponent<StatisticsElement>();
        element->Name = Ui("Name", row->transform())->AddComponent<engine::ui::Text>();
        element->Value = Ui("Value", row->transform())->AddComponent<engine::ui::Text>();
        element->Image = Ui("Image", row->transform())->AddComponent<engine::ui::Image>();
        row->SetActive(false);
        return row;
    }

    // Unlike the row, the slice refers to its parts as objects rather than components. The label
    // starts as a child of the slice, and drawing moves it to another parent.
    GameObject* SliceTemplate() {
        GameObject* slice = Ui("Slice");
        auto* element = slice->AddComponent<PieChartStatisticsElement>();
        GameObject* pie = Ui("Pie", slice->transform());
        pie->AddComponent<engine::ui::Image>();
        element->PiePartGameObject = pie;
        GameObject* label = Ui("Label", slice->transform());
        label->AddComponent<engine::ui::Text>();
        element->Name = label;
        slice->SetActive(false);
        return slice;
    }

    // A hidden panel of that kind; showing it draws.
    StatisticsDrawer* Drawer(Type type) {
        GameObject* panel = Ui("Panel");
        // The panel is switched off before the drawer is added, because showing it draws, and the
        // type and prefab are set only afterwards.
        panel->SetActive(false);
        auto* drawer = panel->AddComponent<StatisticsDrawer>();
        drawer->StatisticsType = type;
        drawer->StatisticsElementPrefab = RowTemplate();
        return drawer;
    }

    // Keeps the drawing order, which the ranking checks rely on.
    static std::vector<StatisticsElement*> Rows(const StatisticsDrawer& drawer) {
        std::vector<StatisticsElement*> rows;
        for (const auto& element : drawer.UIElements) {
            rows.push_back(element->GetComponent<StatisticsElement>());
        }
        return rows;
    }

    // Both components sit on one object: the drawer makes the slices, and the panel says where
    // slices and labels go.
    struct Pie {
        StatisticsDrawer* drawer;
        TransformerStatiscticPanel* panel;
    };
    Pie PieDrawer() {
        // Each kind's colour is stored as three values under its name plus r, g or b. Only the
        // kinds used by these tests get one.
        for (const char* kind : {"CrossCoupe", "X6", "Ball"}) {
            BaseProfile::StoreValue(0.5f, std::string(kind) + "r");
            BaseProfile::StoreValue(0.25f, std::string(kind) + "g");
            BaseProfile::StoreValue(1.0f, std::string(kind) + "b");
        }
        GameObject* panelObject = Ui("Pie");
        panelObject->SetActive(false);
        auto* panel = panelObject->AddComponent<TransformerStatiscticPanel>();
        // The panel's two parents are wired while the object is off, so they are ready when the
        // first showing draws.
        panel->Diagramma = Ui("Diagramma", panelObject->transform())->transform();
        panel->NamesPanel = Ui("NamesPanel", panelObject->transform())->transform();
        auto* drawer = panelObject->AddComponent<StatisticsDrawer>();
        drawer->StatisticsType = Type::Transformer;
        drawer->StatisticsElementPrefab = SliceTemplate();
        return {drawer, panel};
    }

    StatisticsManager* statistics = nullptr;
};

// Glock has 7, and Magnum and Bat have 2 each, so the tie decides the last two rows. The 50 car
// kills belong to another list and must not put Glock's value at 57 or 50.
TEST_F(StatisticsDrawerTest, AListShowsTheFiveHighestNonZeroCountersTiesLaterDeclaredFirst) {
    statistics->SetStatisticsValue("GlockWeaponHumanKills", 7);
    statistics->SetStatisticsValue("MagnumWeaponHumanKills", 2);
    statistics->SetStatisticsValue("BatWeaponHumanKills", 2);   // Bat is declared before Magnum
    statistics->SetStatisticsValue("GlockWeaponCarsKills", 50); // another kind
    auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4),
                                         engine::Rect(0.0f, 0.0f, 4.0f, 4.0f));
    GameObject* weapons = Create("Weapons");
    auto* manager = weapons->AddComponent<WeaponManager>();
    auto* fallback = Create("Fists")->AddComponent<Weapon>();
    fallback->image = sprite;
    // The default weapon is the only one in the scene, so all three rows fall back to its icon.
    manager->DefaultWeapon = fallback;

    StatisticsDrawer* drawer = Drawer(Type::WeaponHumanKills);
    drawer->gameObject()->SetActive(true);
    const auto rows = Rows(*drawer);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->Name->text(), "Glock");
    EXPECT_EQ(rows[0]->Value->text(), "击杀：7");
    EXPECT_EQ(rows[1]->Name->text(), "Magnum") << "equal counts: the later-declared first";
    EXPECT_EQ(rows[2]->Name->text(), "Bat");
    for (StatisticsElement* row : rows) {
        EXPECT_EQ(row->transform()->parent(), drawer->transform());
        EXPECT_TRUE(row->Image->enabled());
        EXPECT_EQ(row->Image->sprite(), sprite) << "the weapon's icon";
    }

    // Hidden, the rows go; shown again, they come back once.
    drawer->gameObject()->SetActive(false);
    // The children are counted after a step, so that rows removed on hiding have left the
    // hierarchy.
    Step();
    EXPECT_EQ(drawer->transform()->childCount(), 0);
    drawer->gameObject()->SetActive(true);
    EXPECT_EQ(Rows(*drawer).size(), 3u);

    // Only the five highest.
    for (const char* weapon : {"Axe", "Knife", "Uzi", "RPG"}) {
        // Four weapons at 10 and Glock at 7 fill the five places, and the two with 2 drop out. RPG
        // leads its equals as the one declared last.
        statistics->SetStatisticsValue(std::string(weapon) + "WeaponHumanKills", 10);
    }
    // No step runs between hiding and showing here, so the list must already be emptied on hiding;
    // leftovers would make it longer than five.
    drawer->gameObject()->SetActive(false);
    drawer->gameObject()->SetActive(true);
    const auto top = Rows(*drawer);
    ASSERT_EQ(top.size(), 5u);
    EXPECT_EQ(top[0]->Name->text(), "RPG");
    EXPECT_EQ(top[4]->Name->text(), "Glock");
}

// Factions have no icon to show, so the image is switched off, and its absence must not be logged
// as an error.
TEST_F(StatisticsDrawerTest, FactionRowsHaveNoImage) {
    statistics->SetStatisticsValue("GangFactionsKills", 3);
    statistics->SetStatisticsValue("PoliceFactionsKills", 1);
    StatisticsDrawer* drawer = Drawer(Type::FactionsKills);
    drawer->gameObject()->SetActive(true);
    const auto rows = Rows(*drawer);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Name->text(), "Gang");
    EXPECT_EQ(rows[1]->Value->text(), "击杀：1");
    EXPECT_FALSE(rows[0]->Image->enabled());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// One use out of four is 25% and three are 75%. X6 comes first because drawing runs from the last
// kind backwards, not because its share is larger.
TEST_F(StatisticsDrawerTest, ThePieDrawsSharesFromTheLastKindInTurnWithTheirColours) {
    statistics->SetStatisticsValue("CrossCoupeTransformer", 1);
    statistics->SetStatisticsValue("X6Transformer", 3);
    const Pie pie = PieDrawer();
    pie.drawer->gameObject()->SetActive(true);
    ASSERT_EQ(pie.drawer->UIElements.size(), 2u);
    struct Expected {
        const char* label;
        float angle;
        float fill;
    };
    // The first slice takes 0.75 * 360 = 270 degrees, so the next one is turned by -270, which is
    // the same as 90.
    const Expected expected[] = {{"X6 : 75%", 0.0f, 0.75f}, {"CrossCoupe : 25%", 90.0f, 0.25f}};
    for (int i = 0; i < 2; ++i) {
        auto* slice = pie.drawer->UIElements[i]->GetComponent<PieChartStatisticsElement>();
        EXPECT_EQ(slice->transform()->parent(), pie.panel->Diagramma.get());
        GameObject* part = slice->PiePartGameObject.get();
        const float z = part->transform()->localEulerAngles().z;
        // Adding 360 before the remainder makes -270 and 90 compare as equal.
        EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), expected[i].angle, 1e-3f);
        auto* image = part->GetComponent<engine::ui::Image>();
        EXPECT_FLOAT_EQ(image->fillAmount(), expected[i].fill);
        // The stored green value was 0.25 for each kind, so this shows that the colour comes from
        // the profile.
        EXPECT_FLOAT_EQ(image->color().g, 0.25f);
        GameObject* label = slice->Name.get();
        EXPECT_EQ(label->transform()->parent(), pie.panel->NamesPanel.get()) << "moved";
        EXPECT_EQ(label->GetComponent<engine::ui::Text>()->text(), expected[i].label);
    }

    pie.drawer->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(pie.panel->Diagramma->childCount(), 0);
    // The labels are no longer children of their slices, so removing the slices alone would leave
    // them behind.
    EXPECT_EQ(pie.panel->NamesPanel->childCount(), 0) << "the labels go with their slices";
}

// Halves go to the even neighbour: 1 of 8 is 12.5 and gives 12, and 7 of 8 is 87.5 and gives 88.
// In the same way 37.5 gives 38 and 62.5 gives 62, so both pairs still add up to 100.
TEST_F(StatisticsDrawerTest, SharesRoundHalfToEvenAndNoUseLeavesThePieEmpty) {
    EXPECT_EQ(StatisticsDrawer::Shares({1, 7}), (std::vector<int>{12, 88})) << "12.5 gives 12";
    EXPECT_EQ(StatisticsDrawer::Shares({3, 5}), (std::vector<int>{38, 62})) << "37.5 gives 38";
    // A total of zero must give zero shares instead of dividing by it.
    EXPECT_EQ(StatisticsDrawer::Shares({0, 0}), (std::vector<int>{0, 0}));

    const Pie pie = PieDrawer();
    pie.drawer->gameObject()->SetActive(true);
    EXPECT_TRUE(pie.drawer->UIElements.empty());
    EXPECT_EQ(pie.panel->Diagramma->childCount(), 0);
    // The list keeps its eleven entries, all zero, even when no slice is drawn.
    EXPECT_EQ(pie.drawer->lovelytransformers, std::vector<int>(11, 0));
}

// The callback reports a running total, not an increase. The drawer adds it to the counter before
// it computes the shares, so the Ball slice is already there on the first showing.
TEST_F(StatisticsDrawerTest, ThePieAddsThePlayersNewUsesFirst) {
    int uses = 4;
    StatisticsManager::PlayerTransformer = [&uses] {
        return std::optional(StatisticsManager::TransformerUse{"Ball", uses});
    };
    const Pie pie = PieDrawer();
    pie.drawer->gameObject()->SetActive(true);
    EXPECT_EQ(statistics->GetStatistics("BallTransformer"), 4);
    ASSERT_EQ(pie.drawer->UIElements.size(), 1u);
    pie.drawer->gameObject()->SetActive(false);
    pie.drawer->gameObject()->SetActive(true);
    // The total is still 4 on the second showing, so nothing is added; counting the whole total
    // again would give 8.
    EXPECT_EQ(statistics->GetStatistics("BallTransformer"), 4) << "no use since";
}

} // namespace
