#pragma once

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/missions/DistanceComparer.h"
#include "game/missions/ISeachProcess.h"
#include "game/quests/QwestHooks.h"
#include "game/traffic/MarkContainer.h"
#include "game/traffic/UIMarkManager.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Game::GlobalComponent {

// Keeps countMarks world marks of type markType on the pooled T in use nearest to the player
// that pass Condition; marks without such an object point at nothing. Only the first
// FoundedSize objects in use are looked at.
template <class T> class SearchProcess : public ISeachProcess {
public:
    using Predicate = std::function<bool(const T&)>;

    static constexpr std::size_t FoundedSize = 200;

    SearchProcess() : Condition([](const T&) { return true; }) {}
    explicit SearchProcess(Predicate condition) : Condition(std::move(condition)) {}

    void Initialize() override {
        comparer = DistanceComparer<T>();
        m_Founded.assign(FoundedSize, nullptr);
        containersMarks.clear();
        UIMarkManager* marks = UIMarkManager::Instance();
        if (marks == nullptr) {
            return;
        }
        for (int i = 0; i < countMarks; ++i) {
            try {
                containersMarks.push_back(marks->AddDinamicMark(nullptr, markType));
            } catch (const std::out_of_range& error) {
                // An unknown style in the quest text: the search shows nothing.
                engine::Log::Error(std::string("SearchProcess: ") + error.what());
                return;
            }
        }
    }

    void Processing() override {
        std::size_t found = 0;
        if (PoolManager::Exists()) {
            found = static_cast<std::size_t>(
                PoolManager::Instance().GetItemInUse<T>(std::span<T*>(m_Founded)));
        }
        comparer.position = QwestHooks::Get().PlayerPosition();
        // Stable: objects at the same distance keep the pool's take order from pass to pass.
        std::stable_sort(m_Founded.begin(), m_Founded.begin() + static_cast<std::ptrdiff_t>(found),
                         comparer);
        std::size_t next = 0;
        for (std::size_t i = 0; i < found && next < containersMarks.size(); ++i) {
            T* object = m_Founded[i];
            if (object != nullptr && Condition(*object)) {
                containersMarks[next++]->SetTarget(object->transform());
            }
        }
        for (; next < containersMarks.size(); ++next) {
            containersMarks[next]->SetTarget(nullptr);
        }
    }

    void Release() override {
        if (UIMarkManager* marks = UIMarkManager::Instance()) {
            for (const auto& mark : containersMarks) {
                marks->RemoveDinamicMarks(mark);
            }
        }
        containersMarks.clear();
    }

    Predicate Condition;
    DistanceComparer<T> comparer;
    std::vector<std::shared_ptr<MarkContainer>> containersMarks;
    int countMarks = 10;
    std::vector<T*> m_Founded;
    std::string markType = "Kill";
};

} // namespace Game::GlobalComponent
