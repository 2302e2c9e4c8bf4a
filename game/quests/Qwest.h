#pragma once

#include "engine/core/Ptr.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector3.h"
#include "game/quests/UniversalReward.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Game::GlobalComponent::Qwest {

class BaseTask;

// A side quest: its tasks, chained by their links, and its reward. Quests form a forest: a
// quest is offered once its parent is done, and its children when it is done. All public
// fields but the start mark are the quest text's.
class Qwest {
public:
    // Dialog texts this short (or empty) are not played.
    static constexpr std::size_t MinCharDialogLength = 2;

    Qwest() = default;
    explicit Qwest(std::vector<std::shared_ptr<BaseTask>> tasks);

    // The quest starts: start dialog, task set-up, countdown, message, first task.
    void Init();
    // Advances to the task, or completes the quest for none.
    void MoveToTask(BaseTask* task);
    // Plays a dialog text through the dialog manager when it is long enough; a text that
    // does not read is logged and skipped.
    static void StartSelectedDialog(std::string_view dialog);

    [[nodiscard]] BaseTask* GetCurrentTask() const { return currentTask; }
    [[nodiscard]] engine::Transform* GetQwestTarget() const;
    [[nodiscard]] std::string GetQwestStatus() const;
    [[nodiscard]] bool IsTimeQwest() const { return TimerValue > 0.0f; }

    std::string Name;
    std::string QwestTitle;
    UniversalReward Rewards;
    bool ShowQwestCompletePanel = false;
    float TimerValue = 0.0f;
    bool RepeatableQuest = false;
    int MMMarkId = -1;
    // The start mark, looked up from MMMarkId on first use.
    engine::Ptr<engine::GameObject> MarkForMiniMap;
    std::vector<std::shared_ptr<BaseTask>> TasksList;
    std::weak_ptr<Qwest> ParentQwest;
    std::vector<std::weak_ptr<Qwest>> QwestTree;
    engine::Vector3 StartPosition;
    float AdditionalStartPointRadius = 0.0f;
    std::string StartDialog;
    std::string EndDialog;

    static void Reflect(engine::TypeBuilder<Qwest>& type);

private:
    void Complete();

    BaseTask* currentTask = nullptr;
};

} // namespace Game::GlobalComponent::Qwest
