#pragma once

#include "engine/core/MethodTable.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/time/Routine.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
class Texture2D;
} // namespace engine

// The progress screen of a scene load: a bar that follows the load and a turning spinner,
// drawn by the immediate-mode GUI while the load runs.
class AsyncSceneLoader : public engine::GuiBehaviour {
public:
    void LoadScene(const std::string& scene);
    // Turns the spinner by -5 degrees; called by name every 0.1 s while loading.
    void Inscreace();

    static void RegisterMethods(engine::MethodTable& table);

    // Draws the bar and the spinner while loading.
    void OnGUI() override;

    // Atlas sprites set in the scene.
    std::shared_ptr<engine::Sprite> Spinner;
    std::shared_ptr<engine::Sprite> Back;
    std::shared_ptr<engine::Sprite> Bar;

    // Stand-alone textures cut from them when a load starts.
    std::shared_ptr<engine::Texture2D> spinner;
    std::shared_ptr<engine::Texture2D> back;
    std::shared_ptr<engine::Texture2D> bar;
    float progress = 0.0f;
    bool loading = false;
    float angle = 0.0f;

private:
    static std::shared_ptr<engine::Texture2D> Cut(const engine::Sprite* sprite);
    engine::Routine LoadNewScene(std::string scene);
};
