/*
 * Runs the tutorial as a queue of hints. Start-up and the trackers on watched elements put hints
 * in; Update takes the front one when no hint shows, the gap has passed and no blocking UI is
 * open. StartTraining shows it and calls the hint's own StartTraining; the hint later calls
 * TrainingEnd, which records it, hides it and frees the slot. currentTraining is that slot: while
 * it is set, Update starts nothing. Completed names are held both in the profile and in memory,
 * and the in-memory list is the one consulted.
 */
#include "game/missions/TrainingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/missions/TrainingBase.h"
#include "game/missions/TrainingObjectTracker.h"
#include "game/ui/BackButton.h"

#include <algorithm>

namespace Game::GlobalComponent::Training {

void TrainingManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("ClickOnBlockerPanel", &TrainingManager::ClickOnBlockerPanel);
    table.Add("SkipTraining", &TrainingManager::SkipTraining);
    table.Add("CompleteThisTraining", &TrainingManager::CompleteThisTraining);
}

void TrainingManager::ClearCompletedTrainingsInfo() {
    BaseProfile::ClearArray<std::string>(CompletedTrainingsArrayName);
}

void TrainingManager::Awake() {
    instance = this;
    // The first pointer is the one that later takes on the sprite of the explained element.
    if (!Pointers.empty() && Pointers.front()) {
        pointerImage = Pointers.front()->GetComponent<engine::ui::Image>();
    }
    trainingSkipped = BaseProfile::SkipTraining();
    // With nothing stored the list stays empty, so no hint counts as done.
    if (auto stored = BaseProfile::ResolveArray<std::string>(CompletedTrainingsArrayName)) {
        completedTrainings = std::move(*stored);
    }
}

void TrainingManager::Start() {
    StartRoutine(StartUp());
}

void TrainingManager::OnDestroy() {
    // Another manager may have taken the slot in its Awake; only the current holder clears it.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

engine::Routine TrainingManager::StartUp() {
    co_await engine::WaitForSeconds(TimeToStartTrainings);
    for (const engine::Ptr<TrainingBase>& training : StartTrainings) {
        if (TrainingBase* hint = training.get()) {
            AddTrainingInQueue(hint);
            // Already queued here, but watched as well, so that it is queued again if its element
            // was off when its turn came.
            if (hint->ObjectForActive) {
                WatchedAtObject(hint->ObjectForActive->gameObject(), hint);
            }
        }
    }
    // These are only watched: they reach the queue when the tracker reports their element as on.
    for (const engine::Ptr<TrainingBase>& training : OnActiveTrainings) {
        if (TrainingBase* hint = training.get(); hint != nullptr && hint->ObjectForActive) {
            WatchedAtObject(hint->ObjectForActive->gameObject(), hint);
        }
    }
}

void TrainingManager::Update() {
    if (trainingSkipped || trainingsQueue.empty() || currentTraining) {
        return;
    }
    // With the default gap of 5, a hint that ended at 40 s lets the next one start from 45 s on.
    if (engine::Time::time() - lastTrainingEndTime < TimeBetweenTrainings || IsBlockedFromUI()) {
        return;
    }
    StartTraining(trainingsQueue.front().get());
}

bool TrainingManager::IsBlockedFromUI() const {
    return std::any_of(m_BlockingUIObjects.begin(), m_BlockingUIObjects.end(),
                       [](const auto& o) { return o && o->activeInHierarchy(); });
}

// Matches by name alone, so two hints sharing a TrainingName count as one and finishing either
// completes both.
bool TrainingManager::Completed(const std::string& name) const {
    return std::find(completedTrainings.begin(), completedTrainings.end(), name) !=
           completedTrainings.end();
}

// Entries whose hint no longer exists are dropped along with the given one.
void TrainingManager::RemoveFromQueue(const TrainingBase* training) {
    std::erase_if(trainingsQueue, [training](const engine::Ptr<TrainingBase>& queued) {
        return queued.get() == nullptr || queued.get() == training;
    });
}

void TrainingManager::AddTrainingInQueue(TrainingBase* training) {
    if (training == nullptr) {
        return;
    }
    // An element switched on repeatedly reports each time; this keeps its hint from being queued
    // twice.
    const bool queued = std::any_of(trainingsQueue.begin(), trainingsQueue.end(),
                                    [training](const auto& q) { return q.get() == training; });
    if (!queued) {
        trainingsQueue.emplace_back(training);
    }
}

void TrainingManager::WatchedAtObject(engine::GameObject* object, TrainingBase* training) {
    // One hint per object: the first to be recorded stays, and later ones for the same object are
    // ignored.
    if (object == nullptr || trackedObjects.contains(object)) {
        return;
    }
    // Recorded first: the tracker reports at once when the object is already on.
    trackedObjects[object] = training;
    if (object->GetComponent<TrainingObjectTracker>() == nullptr) {
        object->AddComponent<TrainingObjectTracker>();
    }
}

void TrainingManager::InitOffSceneTraining(TrainingBase* training) {
    if (training != nullptr && training->ObjectForActive) {
        WatchedAtObject(training->ObjectForActive->gameObject(), training);
    }
}

void TrainingManager::TrackedObjectActivated(TrainingObjectTracker* tracker) {
    if (trainingSkipped || tracker == nullptr) {
        return;
    }
    const auto found = trackedObjects.find(tracker->gameObject());
    if (found == trackedObjects.end() || !found->second) {
        return;
    }
    AddTrainingInQueue(found->second.get());
    // Restarts the gap, so a hint does not pop up the moment its element appears: on at 20 s with
    // a gap of 5, it shows at 25 s at the earliest.
    lastTrainingEndTime = engine::Time::time();
}

void TrainingManager::TrackedObjectDestroyed(TrainingObjectTracker* tracker) {
    if (tracker == nullptr) {
        return;
    }
    const auto found = trackedObjects.find(tracker->gameObject());
    if (found == trackedObjects.end()) {
        return;
    }
    // The hint must leave the queue before the erase, which invalidates found.
    RemoveFromQueue(found->second.get());
    trackedObjects.erase(found);
}

void TrainingManager::StartTraining(TrainingBase* training) {
    if (trainingSkipped || training == nullptr) {
        return;
    }
    engine::RectTransform* element = training->ObjectForActive.get();
    // A hint whose element is off, or which is already done, is dropped without touching the gap
    // timer, so the next in the queue can be tried on the following update.
    if (element == nullptr || !element->gameObject()->activeInHierarchy() ||
        Completed(training->TrainingName)) {
        RemoveFromQueue(training);
        return;
    }
    currentTraining = training;
    if (engine::GameObject* panel = TrainingPanel.get()) {
        panel->SetActive(true);
    }
    // The hint's own object is on only while it shows, which lets an input hint receive its
    // updates.
    training->gameObject()->SetActive(true);
    if (engine::ui::Text* text = MessageText.get()) {
        text->SetText(training->ObjectDescription);
    }
    if (engine::ui::Text* text = ToContinueMessageText.get()) {
        text->SetText(training->GetContinueMessage());
    }
    FramePointers(*training);
    training->StartTraining();
    // Back buttons stay off until TrainingEnd switches them on again.
    BackButton::ChangeBackButtonsStatus(false);
}

void TrainingManager::ConfigureHelper(engine::RectTransform* element) {
    engine::RectTransform* helper = EmptyHelper.get();
    if (helper == nullptr || element == nullptr) {
        return;
    }
    // The parent comes first because anchors and anchored position are relative to it.
    helper->SetParent(element->parent(), false);
    helper->SetLocalScale(engine::Vector3::one);
    helper->SetAnchorMin(element->anchorMin());
    helper->SetAnchorMax(element->anchorMax());
    helper->SetAnchoredPosition(element->anchoredPosition());
    helper->SetSizeDelta(element->sizeDelta());
    helper->SetPivot(element->pivot());
}

// Lays every pointer over the hint's element and copies the look of its image to the first one.
// The element must not be null; StartTraining has checked it.
void TrainingManager::FramePointers(const TrainingBase& training) {
    engine::RectTransform* element = training.ObjectForActive.get();
    ConfigureHelper(element);
    // Without a helper the element itself supplies the anchors, position and pivot.
    const engine::RectTransform* frame = EmptyHelper ? EmptyHelper.get() : element;
    const engine::Vector2 size(element->rect().width, element->rect().height);
    for (const engine::Ptr<engine::RectTransform>& pointer : Pointers) {
        engine::RectTransform* shown = pointer.get();
        if (shown == nullptr) {
            continue;
        }
        shown->SetParent(element->parent(), false);
        shown->SetAnchorMin(frame->anchorMin());
        shown->SetAnchorMax(frame->anchorMax());
        shown->SetAnchoredPosition(frame->anchoredPosition());
        shown->SetPivot(frame->pivot());
        // AdditionalPointerScalling is a fraction added to the full size: 0.1 turns 200 by 100
        // into 220 by 110, and 0 keeps the size.
        shown->SetSizeDelta(size * (1.0f + training.AdditionalPointerScalling));
    }
    if (engine::ui::Image* pointerShown = pointerImage.get()) {
        const auto* image = element->GetComponent<engine::ui::Image>();
        // An element without an image gets no sprite, which also clears the one left by the
        // previous hint.
        pointerShown->SetSprite(image != nullptr ? image->sprite() : nullptr);
        pointerShown->preserveAspect = image == nullptr || image->preserveAspect;
        pointerShown->type = image != nullptr ? image->type : engine::ui::Image::Type::Simple;
    }
}

void TrainingManager::TrainingEnd() {
    TrainingBase* training = currentTraining.get();
    if (training == nullptr) {
        return;
    }
    // The check keeps a name from being stored twice; store and memory are updated together so
    // that they agree within the session.
    if (!Completed(training->TrainingName)) {
        BaseProfile::StoreLastElementOfArray<std::string>(training->TrainingName,
                                                          CompletedTrainingsArrayName);
        completedTrainings.push_back(training->TrainingName);
    }
    RemoveFromQueue(training);
    training->gameObject()->SetActive(false);
    if (engine::GameObject* panel = TrainingPanel.get()) {
        panel->SetActive(false);
    }
    // Frees the slot, so Update can start the next hint once the gap counted from now has passed.
    currentTraining = nullptr;
    lastTrainingEndTime = engine::Time::time();
    BackButton::ChangeBackButtonsStatus(true);
}

void TrainingManager::ClickOnBlockerPanel() {
    if (TrainingBase* training = currentTraining.get()) {
        training->ClickOnPanel();
    }
}

void TrainingManager::CompleteThisTraining() {
    if (TrainingBase* training = currentTraining.get()) {
        // Goes through the hint rather than straight to TrainingEnd, since a pausing hint must
        // also resume the game.
        training->EndTraining();
    }
}

void TrainingManager::SkipTraining() {
    // Set before the current hint ends, so nothing new can be queued or started from here on. The
    // hint on screen is still recorded as completed, and the rest of the queue is discarded.
    trainingSkipped = true;
    BaseProfile::SetSkipTraining(true);
    CompleteThisTraining();
    trainingsQueue.clear();
}

void TrainingManager::SetTrainingStatus(bool activate) {
    // A hint already showing and the queue are left as they are; the flag only decides whether new
    // ones are queued or started.
    trainingSkipped = !activate;
}

} // namespace Game::GlobalComponent::Training
