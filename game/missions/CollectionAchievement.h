#pragma once

#include "game/quests/Achievement.h"
#include "game/quests/CollectionPickUpsManager.h"

// What the three collection achievements share: the progress follows the set manager's
// count of one set, and the set's completion notification completes it.
class CollectionAchievement : public Achievement {
public:
    using CollectionTypes = CollectionPickUpsManager::CollectionTypes;

    void Init() override;
    void OnDestroy() override;
    void PickUpCollectionEvent(const std::string& collectionName) override;

    CollectionTypes collectionType = CollectionTypes::Freshner;

protected:
    explicit CollectionAchievement(CollectionTypes type) : collectionType(type) {}
    CollectionAchievement(const CollectionAchievement&) = default;

private:
    void OnManagerInit();
    void OnElementTaken(CollectionTypes type);

    engine::Ptr<CollectionPickUpsManager> manager;
};
