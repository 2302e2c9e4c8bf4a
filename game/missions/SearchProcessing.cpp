/*
 * Ties a search's life to a game object: Start hands it over, physics steps refresh it, and
 * destruction releases it.
 */
#include "game/missions/SearchProcessing.h"

#include "engine/core/GameObject.h"

#include <utility>

namespace Game::GlobalComponent {

// Copies only the base, so process stays null and the copy's OnDestroy releases nothing.
SearchProcessing::SearchProcessing(const SearchProcessing& other) : engine::Component(other) {}

SearchProcessing* SearchProcessing::Start(engine::GameObject& object,
                                          std::unique_ptr<ISeachProcess> process) {
    auto* search = object.AddComponent<SearchProcessing>();
    // The process must be in place first, since Init returns early without one.
    search->process = std::move(process);
    search->Init();
    return search;
}

void SearchProcessing::Init() {
    if (process == nullptr) {
        return;
    }
    isInit = true;
    process->Initialize();
    updateProcess = std::make_unique<SlowUpdateProc>([this] { process->Processing(); }, UpdateTime);
}

void SearchProcessing::FixedUpdate() {
    if (updateProcess != nullptr) {
        updateProcess->ProceedOnFixedUpdate();
    }
}

void SearchProcessing::OnDestroy() {
    if (isInit && process != nullptr) {
        process->Release();
    }
    isInit = false;
    updateProcess = nullptr;
}

} // namespace Game::GlobalComponent
