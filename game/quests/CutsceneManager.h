#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace Game::GlobalComponent {

// Runs one cutscene with a normal and a forced end. For now the cutscene has no frames, so it
// ends normally as soon as it starts; the frames and their actions come with the cutscenes.
class CutsceneManager : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Starts the cutscene; its end runs callback, an abort forcedCallback.
    void Init(Callback cb, Callback forcedCallback);
    // Aborts a running cutscene: the forced end.
    void StopAllFrame();
    [[nodiscard]] bool Inited() const { return init; }

    Callback callback;
    Callback fCallback;

private:
    void StopScene();

    bool init = false;
};

} // namespace Game::GlobalComponent
