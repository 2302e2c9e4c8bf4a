#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A shader asset, known by name. Headless there is no GPU program, only what materials and
// the quality code ask of it: whether it runs here, its level of detail, its render queue.
class Shader : public Object {
public:
    Shader(std::string name, bool supported, int maximumLOD, int renderQueue);

    [[nodiscard]] bool isSupported() const { return supported_; }
    [[nodiscard]] int maximumLOD() const { return maximumLOD_; }
    void SetMaximumLOD(int lod) { maximumLOD_ = lod; }
    [[nodiscard]] int renderQueue() const { return renderQueue_; }

    // The registered shader of that name, or null (the engine returns null for unknown
    // names too). The built-in shaders are always registered.
    [[nodiscard]] static std::shared_ptr<Shader> Find(std::string_view name);
    // Adds a project shader (or updates one); returns it.
    static std::shared_ptr<Shader> Register(std::string name, bool supported = true,
                                            int maximumLOD = -1, int renderQueue = 2000);

    // Unique id of a property name, for the Material calls taking ids.
    [[nodiscard]] static int PropertyToID(std::string_view name);
    [[nodiscard]] static const std::string& IDToProperty(int id);

    // The cap on every shader's level of detail (-1: none). Lives with the current world.
    [[nodiscard]] static int globalMaximumLOD();
    static void SetGlobalMaximumLOD(int lod);
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    [[nodiscard]] static bool IsKeywordEnabled(std::string_view keyword);
    static void SetGlobalFloat(std::string_view name, float value);
    [[nodiscard]] static float GetGlobalFloat(std::string_view name);

private:
    bool supported_;
    int maximumLOD_;
    int renderQueue_;
};

} // namespace engine
