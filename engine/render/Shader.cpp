/*
 * Keeps the named shaders, the numbering of property names and the global shader settings. Shaders
 * and ids sit in one process-wide registry behind a mutex, so they outlast any single world. The
 * level-of-detail cap, keywords and global floats belong to the current world instead, with a
 * process-wide fallback when there is none.
 */
#include "engine/render/Shader.h"

#include "engine/scene/World.h"

#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

namespace engine {

namespace {

// The mutex guards all three containers. ids and names are inverses: names[ids[n]] is n, which
// holds because entries are only added, and to both under one lock.
struct ShaderRegistry {
    std::mutex mutex;
    // std::less<> lets Find search with a string_view without building a string.
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;

    ShaderRegistry() {
        // Built-in shaders every project has, with their render queues.
        struct BuiltIn {
            const char* name;
            int queue;
        };
        const BuiltIn builtIns[] = {
            {"Standard", 2000},
            {"Standard (Specular setup)", 2000},
            {"Diffuse", 2000},
            {"Legacy Shaders/Diffuse", 2000},
            {"Legacy Shaders/Transparent/Diffuse", 3000},
            {"Unlit/Color", 2000},
            {"Unlit/Texture", 2000},
            {"Unlit/Transparent", 3000},
            {"Sprites/Default", 3000},
            {"UI/Default", 3000},
            {"Particles/Standard Unlit", 3000},
            {"Legacy Shaders/Particles/Additive", 3000},
            {"Legacy Shaders/Particles/Alpha Blended", 3000},
            {"Skybox/Procedural", 1000},
            {"Skybox/6 Sided", 1000},
            {"GUI/Text Shader", 3000},
            {"Hidden/InternalErrorShader", 2000},
        };
        for (const BuiltIn& b : builtIns) {
            // Built-ins get no level-of-detail limit of their own (-1).
            shaders.emplace(b.name, std::make_shared<Shader>(b.name, true, -1, b.queue));
        }
    }

    static ShaderRegistry& Get() {
        static ShaderRegistry registry;
        return registry;
    }
};

// Settings shared by all shaders, one set per world, so a new world starts without keywords or
// floats.
struct GlobalShaderState {
    int maximumLOD = -1;
    std::set<std::string, std::less<>> keywords;
    std::map<std::string, float, std::less<>> floats;
};

GlobalShaderState& Globals() {
    if (World* world = World::TryCurrent()) {
        return world->Service<GlobalShaderState>();
    }
    static GlobalShaderState fallback;
    return fallback;
}

} // namespace

Shader::Shader(std::string name, bool supported, int maximumLOD, int renderQueue)
    : Object(std::move(name)), supported_(supported), maximumLOD_(maximumLOD),
      renderQueue_(renderQueue) {}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    ShaderRegistry& registry = ShaderRegistry::Get();
    std::lock_guard lock(registry.mutex);
    auto it = registry.shaders.find(name);
    return it == registry.shaders.end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::Register(std::string name, bool supported, int maximumLOD,
                                         int renderQueue) {
    ShaderRegistry& registry = ShaderRegistry::Get();
    std::lock_guard lock(registry.mutex);
    // Indexing adds a null entry for an unknown name, which the else branch fills before the lock
    // is released.
    auto& slot = registry.shaders[name];
    if (slot) {
        // A known shader is changed in place, so materials and callers already holding the pointer
        // see the new values.
        slot->supported_ = supported;
        slot->maximumLOD_ = maximumLOD;
        slot->renderQueue_ = renderQueue;
    } else {
        slot = std::make_shared<Shader>(name, supported, maximumLOD, renderQueue);
    }
    return slot;
}

int Shader::PropertyToID(std::string_view name) {
    ShaderRegistry& registry = ShaderRegistry::Get();
    std::lock_guard lock(registry.mutex);
    auto [it, added] =
        registry.ids.try_emplace(std::string(name), static_cast<int>(registry.names.size()));
    if (added) {
        registry.names.emplace_back(name);
    }
    return it->second;
}

const std::string& Shader::IDToProperty(int id) {
    static const std::string none;
    ShaderRegistry& registry = ShaderRegistry::Get();
    std::lock_guard lock(registry.mutex);
    // Ids that were never handed out, negative ones included, give an empty string.
    if (id < 0 || id >= static_cast<int>(registry.names.size())) {
        return none;
    }
    return registry.names[static_cast<std::size_t>(id)];
}

int Shader::globalMaximumLOD() {
    return Globals().maximumLOD;
}
void Shader::SetGlobalMaximumLOD(int lod) {
    // The cap is only stored here; a shader's own maximumLOD() still returns its own value.
    Globals().maximumLOD = lod;
}
void Shader::EnableKeyword(std::string_view keyword) {
    // Keywords form a set, not a count: enabling one twice takes a single DisableKeyword to undo.
    Globals().keywords.emplace(keyword);
}

void Shader::DisableKeyword(std::string_view keyword) {
    auto& keywords = Globals().keywords;
    // Disabling a keyword that is not enabled does nothing.
    if (auto it = keywords.find(keyword); it != keywords.end()) {
        keywords.erase(it);
    }
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
    return Globals().keywords.contains(keyword);
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    Globals().floats.insert_or_assign(std::string(name), value);
}

float Shader::GetGlobalFloat(std::string_view name) {
    const auto& floats = Globals().floats;
    auto it = floats.find(name);
    // An unset name reads as 0, the same as one set to 0.
    return it == floats.end() ? 0.0f : it->second;
}

} // namespace engine
