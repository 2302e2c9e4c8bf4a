/*
 * Offers the scene functions of the current world as static calls, so game code needs no world
 * pointer. Nothing is stored here: every call looks the world up again through World::Current(),
 * which throws when no world is running. Arguments and results pass through unchanged.
 */
#pragma once

#include "engine/scene/World.h"

#include <memory>
#include <string_view>

namespace engine {

// Static scene accessors for game code, over the current world.
class SceneManager {
public:
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single) {
        World::Current().LoadScene(name, mode);
    }
    // An int, the literal 0 included, matches this overload exactly and is never taken for a name.
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single) {
        World::Current().LoadScene(buildIndex, mode);
    }
    static std::shared_ptr<AsyncOperation>
    LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single) {
        return World::Current().LoadSceneAsync(name, mode);
    }
    static std::shared_ptr<AsyncOperation>
    LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single) {
        return World::Current().LoadSceneAsync(buildIndex, mode);
    }
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene) {
        return World::Current().UnloadSceneAsync(scene);
    }
    [[nodiscard]] static Scene* GetActiveScene() { return World::Current().activeScene(); }
    static bool SetActiveScene(Scene* scene) { return World::Current().SetActiveScene(scene); }
    [[nodiscard]] static Scene* GetSceneByName(std::string_view name) {
        return World::Current().GetSceneByName(name);
    }
    [[nodiscard]] static Scene* GetSceneByBuildIndex(int index) {
        return World::Current().GetSceneByBuildIndex(index);
    }
    [[nodiscard]] static Scene* GetSceneAt(int index) { return World::Current().GetSceneAt(index); }
    [[nodiscard]] static int sceneCount() { return World::Current().sceneCount(); }
    [[nodiscard]] static int sceneCountInBuildSettings() {
        return World::Current().sceneCountInBuildSettings();
    }

    // Hands out the world's own delegate by reference, so handlers added through it belong to that
    // world. Fetch it again and subscribe anew after another world has started.
    static Delegate<void(Scene*, LoadSceneMode)>& sceneLoaded() {
        return World::Current().sceneLoaded;
    }
    // As with sceneLoaded, the reference must not be kept beyond the life of the world.
    static Delegate<void(Scene*)>& sceneUnloaded() { return World::Current().sceneUnloaded; }
    static Delegate<void(Scene*, Scene*)>& activeSceneChanged() {
        return World::Current().activeSceneChanged;
    }
};

} // namespace engine
