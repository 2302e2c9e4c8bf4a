#include "game/missions/QwestTaskKinds.h"

#include "engine/core/Reflection.h"
#include "game/missions/BossTask.h"
#include "game/missions/CollectItemsTask.h"
#include "game/missions/CounterTask.h"
#include "game/missions/DriveToPointTask.h"
#include "game/missions/LeaveACarAtPointTask.h"
#include "game/missions/StealAVehicleTask.h"

namespace Game::GlobalComponent::Qwest {

void QwestTaskKinds::Register() {
    engine::Reflection::Register<BossTask, DriveToPointTask, LeaveACarAtPointTask, CollectItemsTask,
                                 CounterTask, StealAVehicleTask>();
}

} // namespace Game::GlobalComponent::Qwest
