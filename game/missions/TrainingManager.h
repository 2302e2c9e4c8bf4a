#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"
#include "game/missions/TrainingBase.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
} // namespace engine
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Game::GlobalComponent::Training {

class TrainingObjectTracker;

// The tutorial: hints queued as their UI elements come on, shown one at a time with a pause
// between them and never again once done; the player may switch them off.
class TrainingManager : public engine::Component {
public:
    static constexpr const char* CompletedTrainingsArrayName = "CompletedTrainingsArray";

    // The manager of the scene; none without one.
    [[nodiscard]] static TrainingManager* Instance() { return instance.get(); }
    // The hint panel's and the buttons' handlers by name: "ClickOnBlockerPanel",
    // "SkipTraining", "CompleteThisTraining".
    static void RegisterMethods(engine::MethodTable& table);
    // The progress reset's step: forgets every completed hint.
    static void ClearCompletedTrainingsInfo();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartTraining(TrainingBase* training);
    void TrainingEnd();
    void AddTrainingInQueue(TrainingBase* training);
    void WatchedAtObject(engine::GameObject* object, TrainingBase* training);
    void InitOffSceneTraining(TrainingBase* training);
    void TrackedObjectActivated(TrainingObjectTracker* tracker);
    void TrackedObjectDestroyed(TrainingObjectTracker* tracker);
    void ClickOnBlockerPanel();
    void SkipTraining();
    void CompleteThisTraining();
    // On or off until the scene is left; not stored.
    void SetTrainingStatus(bool activate);
    void ClearLocalCompletedTrainingsInfo() { completedTrainings.clear(); }
    [[nodiscard]] bool IsBlockedFromUI() const;

    [[nodiscard]] TrainingBase* CurrentTraining() const { return currentTraining.get(); }
    [[nodiscard]] bool TrainingSkipped() const { return trainingSkipped; }
    [[nodiscard]] const std::vector<engine::Ptr<TrainingBase>>& Queue() const {
        return trainingsQueue;
    }

    std::vector<engine::Ptr<TrainingBase>> StartTrainings;
    std::vector<engine::Ptr<TrainingBase>> OnActiveTrainings;
    float TimeToStartTrainings = 3.0f;
    float TimeBetweenTrainings = 5.0f;
    engine::Ptr<engine::GameObject> TrainingPanel;
    engine::Ptr<engine::ui::Text> MessageText;
    engine::Ptr<engine::ui::Text> ToContinueMessageText;
    std::vector<engine::Ptr<engine::RectTransform>> Pointers;
    engine::Ptr<engine::Canvas> RootCanvas;
    engine::Ptr<engine::RectTransform> EmptyHelper;
    std::vector<engine::Ptr<engine::GameObject>> m_BlockingUIObjects;

private:
    void ConfigureHelper(engine::RectTransform* element);
    void FramePointers(const TrainingBase& training);
    void RemoveFromQueue(const TrainingBase* training);
    [[nodiscard]] bool Completed(const std::string& name) const;
    engine::Routine StartUp();

    std::vector<engine::Ptr<TrainingBase>> trainingsQueue;
    std::map<const engine::GameObject*, engine::Ptr<TrainingBase>> trackedObjects;
    engine::Ptr<TrainingBase> currentTraining;
    engine::Ptr<engine::ui::Image> pointerImage;
    float lastTrainingEndTime = 0.0f;
    bool trainingSkipped = false;
    std::vector<std::string> completedTrainings;

    static inline engine::Ptr<TrainingManager> instance;
};

} // namespace Game::GlobalComponent::Training
