#include "game/missions/QwestTaskKinds.h"

#include "engine/core/Reflection.h"
#include "game/missions/CollectItemsTask.h"
#include "game/missions/CounterTask.h"
#include "game/missions/DriveToPointTask.h"
#include "game/missions/LeaveACarAtPointTask.h"

namespace Game::GlobalComponent::Qwest {

void QwestTaskKinds::Register() {
    engine::Reflection::Register<DriveToPointTask, LeaveACarAtPointTask, CollectItemsTask,
                                 CounterTask>();
}

} // namespace Game::GlobalComponent::Qwest
