#pragma once

#include "engine/core/Component.h"
#include "game/core/SlowUpdateProc.h"
#include "game/missions/ISeachProcess.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace Game::GlobalComponent {

// Drives one search from its object's physics step, every 0.3 s; the search's marks go with
// the object.
class SearchProcessing : public engine::Component {
public:
    static constexpr float UpdateTime = 0.3f;

    SearchProcessing() = default;
    // A copy drives no search: the marks belong to the search it was copied from.
    SearchProcessing(const SearchProcessing& other);

    // A new search on the object, started.
    static SearchProcessing* Start(engine::GameObject& object,
                                   std::unique_ptr<ISeachProcess> process);

    // After `process` is set: the search sets up, and refreshes from the next physics step on.
    void Init();
    void FixedUpdate() override;
    void OnDestroy() override;

    std::unique_ptr<ISeachProcess> process;
    std::unique_ptr<SlowUpdateProc> updateProcess;
    bool isInit = false;
};

} // namespace Game::GlobalComponent
