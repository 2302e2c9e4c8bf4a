/*
 * Hands the quest task classes to the engine's reflection in a single call, which is what ties a
 * name in a quest text to a class that can be created.
 */
#include "game/missions/QwestTaskKinds.h"

#include "engine/core/Reflection.h"
#include "game/missions/BossTask.h"
#include "game/missions/BuyGameItemTask.h"
#include "game/missions/CollectItemsTask.h"
#include "game/missions/ComboTask.h"
#include "game/missions/CounterTask.h"
#include "game/missions/DriveToPointTask.h"
#include "game/missions/LeaveACarAtPointTask.h"
#include "game/missions/MassacreTask.h"
#include "game/missions/StealAVehicleTask.h"
#include "game/missions/TrainingBuyItemTask.h"
#include "game/missions/TrainingInputTask.h"

namespace Game::GlobalComponent::Qwest {

// A new task kind needs both its include above and a place in this list. Each class describes its
// own name and fields, as StealAVehicleTask does in its static Reflect.
void QwestTaskKinds::Register() {
    engine::Reflection::Register<BossTask, DriveToPointTask, LeaveACarAtPointTask, CollectItemsTask,
                                 CounterTask, StealAVehicleTask, ComboTask, MassacreTask,
                                 BuyGameItemTask, TrainingBuyItemTask, TrainingInputTask>();
}

} // namespace Game::GlobalComponent::Qwest
