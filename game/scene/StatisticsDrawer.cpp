/*
 * Turns the stored counters into interface objects each time the panel is enabled. OnEnable fills
 * arr with the member names of the enum that suits the kind, then a list or a pie is drawn from
 * it. A counter's key is the member name followed by the kind's name, so both enums' spellings are
 * part of the stored data's keys. The objects made are recorded in UIElements, which OnDisable
 * destroys and empties before the next showing.
 */
#include "game/scene/StatisticsDrawer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/TransformerType.h"
#include "game/core/Faction.h"
#include "game/ui/PieChartStatisticsElement.h"
#include "game/ui/StatisticsElement.h"
#include "game/ui/TransformerStatiscticPanel.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponNameList.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace {

using Type = StatisticsManager::StatisticsType;

template <class E> std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    for (const engine::EnumMember& member : engine::Reflection::Of<E>().Members()) {
        names.emplace_back(member.name);
    }
    return names;
}

// The key is the plain join of both parts, with no separator; without a manager the count reads as
// 0.
int Counter(const std::string& name, const std::string& kind) {
    const StatisticsManager* manager = StatisticsManager::Instance();
    return manager != nullptr ? manager->GetStatistics(name + kind) : 0;
}

// Prefers a text on the object itself and looks among its children after that; null when neither
// has one.
engine::ui::Text* TextOf(engine::GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (auto* text = object->GetComponent<engine::ui::Text>()) {
        return text;
    }
    return object->GetComponentInChildren<engine::ui::Text>();
}

} // namespace

void StatisticsDrawer::SortByCounter(std::vector<std::string>& names, const std::string& kind) {
    // The counters are read once and swapped in step with the names, so counts[i] belongs to
    // names[i] throughout the sort.
    std::vector<int> counts;
    counts.reserve(names.size());
    for (const std::string& name : names) {
        counts.push_back(Counter(name, kind));
    }
    for (std::size_t pass = 0; pass < names.size(); ++pass) {
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            // Counts 3, 1, 2 become 1, 2, 3 within the first pass. A test with <= would also swap
            // equal neighbours and lose their order.
            if (counts[i + 1] < counts[i]) {
                std::swap(counts[i], counts[i + 1]);
                std::swap(names[i], names[i + 1]);
            }
        }
    }
}

// Each share is rounded on its own, so the sum may miss 100: counts 1, 1, 1 give 33, 33, 33. The
// result has one entry per count, at the same index.
std::vector<int> StatisticsDrawer::Shares(const std::vector<int>& counts) {
    double total = 0.0;
    for (const int count : counts) {
        total += count;
    }
    std::vector<int> shares;
    shares.reserve(counts.size());
    for (const int count : counts) {
        // Keeps the division below from running with a zero total.
        if (total == 0.0) {
            shares.push_back(0);
            continue;
        }
        // nearbyint rounds half to even in the default rounding mode: 12.5 gives 12.
        shares.push_back(static_cast<int>(std::nearbyint(100.0 - (total - count) / total * 100.0)));
    }
    return shares;
}

// The names are filled in anew on each showing, so a sort starts from declaration order and not
// from the last result.
void StatisticsDrawer::OnEnable() {
    switch (StatisticsType) {
    case Type::WeaponHumanKills:
    case Type::WeaponCarsKills:
        arr = MemberNames<WeaponNameList>();
        DrawList();
        break;
    case Type::FactionsKills:
        arr = MemberNames<Game::Character::CharacterController::Faction>();
        DrawList();
        break;
    case Type::Transformer:
        arr = MemberNames<TransformerType>();
        DrawPie();
        break;
    case Type::None:
        break;
    }
}

void StatisticsDrawer::OnDisable() {
    for (const engine::Ptr<engine::GameObject>& element : UIElements) {
        if (element) {
            Destroy(element.get());
        }
    }
    UIElements.clear();
}

void StatisticsDrawer::DrawList() {
    const std::string kind(engine::EnumName(StatisticsType));
    SortByCounter(arr, kind);
    if (!StatisticsElementPrefab) {
        engine::Log::Error("StatisticsDrawer: no row template on " + gameObject()->name());
        return;
    }
    const bool weapons = StatisticsType != Type::FactionsKills;
    // The sort is ascending, so the highest counters are at the end: with 12 names first is 7 and
    // the loop runs from 11 down to 7. With five names or fewer it is 0, which also avoids an
    // unsigned underflow.
    const std::size_t first = arr.size() > ListedCount ? arr.size() - ListedCount : 0;
    for (std::size_t i = arr.size(); i-- > first;) {
        const int count = Counter(arr[i], kind);
        if (count == 0) {
            continue;
        }
        engine::GameObject* row =
            engine::World::Current().Instantiate(*StatisticsElementPrefab, transform());
        row->SetActive(true);
        // Recorded before the component check, so OnDisable also destroys a row that has no
        // StatisticsElement.
        UIElements.emplace_back(row);
        auto* element = row->GetComponent<StatisticsElement>();
        if (element == nullptr) {
            continue;
        }
        if (element->Name) {
            element->Name->SetText(arr[i]);
        }
        if (element->Value) {
            element->Value->SetText("击杀：" + std::to_string(count));
        }
        if (!element->Image) {
            continue;
        }
        // Faction names are not weapon names and have no picture to look up, so the image is
        // switched off.
        if (!weapons) {
            element->Image->SetEnabled(false);
            continue;
        }
        const WeaponManager* manager = WeaponManager::Instance();
        const auto member = engine::EnumParse<WeaponNameList>(arr[i]);
        const Weapon* weapon =
            manager != nullptr && member ? manager->GetWeaponByNameInList(*member) : nullptr;
        // An unknown name, a missing manager or a missing weapon sets a null sprite, so the
        // template's own picture does not stay on the row.
        element->Image->SetSprite(weapon != nullptr ? weapon->image : nullptr);
    }
}

void StatisticsDrawer::DrawPie() {
    // Runs before the counters are read, so the counts take in what it updates.
    if (StatisticsManager* manager = StatisticsManager::Instance()) {
        manager->UpdateLovelyTransformers();
    }
    const std::string kind(engine::EnumName(StatisticsType));
    std::vector<int> counts;
    counts.reserve(arr.size());
    for (const std::string& name : arr) {
        counts.push_back(Counter(name, kind));
    }
    // Stays parallel to arr, which the pie does not sort; the loop below reads both by the same
    // index.
    lovelytransformers = Shares(counts);

    const auto* panel = GetComponent<TransformerStatiscticPanel>();
    if (panel == nullptr || !panel->Diagramma || !StatisticsElementPrefab) {
        engine::Log::Error("StatisticsDrawer: the pie of " + gameObject()->name() +
                           " has no panel, slice parent or slice template");
        return;
    }
    float angle = 0.0f;
    // Runs from the last declared kind to the first; a kind with share 0 gets no slice and does
    // not move the angle.
    for (std::size_t i = arr.size(); i-- > 0;) {
        const int share = lovelytransformers[i];
        if (share == 0) {
            continue;
        }
        engine::GameObject* slice =
            engine::World::Current().Instantiate(*StatisticsElementPrefab, panel->Diagramma.get());
        slice->SetActive(true);
        UIElements.emplace_back(slice);
        auto* element = slice->GetComponent<PieChartStatisticsElement>();
        if (element == nullptr) {
            continue;
        }
        const engine::Color colour = StatisticsManager::GetColor(arr[i]);
        if (engine::GameObject* part = element->PiePartGameObject.get()) {
            part->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
            if (auto* image = part->GetComponent<engine::ui::Image>()) {
                image->SetFillAmount(static_cast<float>(share) / 100.0f);
                image->SetColor(colour);
            }
        }
        if (engine::GameObject* label = element->Name.get()) {
            if (engine::ui::Text* text = TextOf(label)) {
                text->SetText(arr[i] + " : " + std::to_string(share) + "%");
                text->SetColor(colour);
            }
            if (panel->NamesPanel) {
                label->transform()->SetParent(panel->NamesPanel.get(), false);
            }
        }
        // Equals a turn back by the slice's own part of the circle: a share of 25 adds 270
        // degrees, the same as -90. The sum is not wrapped, as whole turns do not change a
        // rotation.
        angle += 360.0f - 3.6f * static_cast<float>(share);
    }
}
