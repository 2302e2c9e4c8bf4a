/*
 * Mirrors one collection set's progress into an achievement. Init subscribes to the set manager,
 * OnManagerInit copies the set's total and count, and each matching OnElementTaken then adds one.
 * Completion comes separately through PickUpCollectionEvent, so reaching the target count does not
 * complete anything here.
 */
#include "game/missions/CollectionAchievement.h"

#include "engine/core/Reflection.h"

void CollectionAchievement::Init() {
    Achievement::Init();
    CollectionPickUpsManager* sets = CollectionPickUpsManager::Instance();
    // A repeated Init with the same manager stops here; subscribing twice would count each pickup
    // twice.
    if (sets == nullptr || manager.get() == sets) {
        return;
    }
    manager = sets;
    sets->OnManagerInitAction.Add(this, &CollectionAchievement::OnManagerInit);
    sets->OnElementTakenEvent.Add(this, &CollectionAchievement::OnElementTaken);
    // A manager that started first has raised its start already: its counts are read now.
    if (sets->initialized) {
        OnManagerInit();
    }
}

void CollectionAchievement::OnDestroy() {
    if (CollectionPickUpsManager* sets = manager.get()) {
        sets->OnManagerInitAction.Remove(this, &CollectionAchievement::OnManagerInit);
        sets->OnElementTakenEvent.Remove(this, &CollectionAchievement::OnElementTaken);
    }
}

void CollectionAchievement::OnManagerInit() {
    if (CollectionPickUpsManager* sets = manager.get()) {
        // Both values are assigned, not added, so running this again resynchronises the progress.
        achiveParams.achiveTarget = sets->totalAmmount[collectionType];
        achiveParams.achiveCounter = sets->countAmmount[collectionType];
    }
}

void CollectionAchievement::OnElementTaken(CollectionTypes type) {
    if (type == collectionType) {
        ++achiveParams.achiveCounter;
    }
}

void CollectionAchievement::PickUpCollectionEvent(const std::string& collectionName) {
    // The set is matched by its enumerator's name, so renaming an enumerator breaks completion
    // unless the senders change too.
    if (collectionName == engine::EnumName(collectionType)) {
        AchievComplite();
    }
}
