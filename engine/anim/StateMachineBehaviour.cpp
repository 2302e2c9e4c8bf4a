/*
 * Keeps one shared table from type name to factory, which RegisterType fills and Create looks up,
 * both under the same mutex.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <mutex>

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, StateMachineBehaviour::Factory, std::less<>> factories;
};

Registry& Types() {
    static Registry registry;
    return registry;
}

} // namespace

void StateMachineBehaviour::RegisterType(std::string name, Factory factory) {
    Registry& r = Types();
    std::lock_guard lock(r.mutex);
    r.factories[std::move(name)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view name) {
    Registry& r = Types();
    std::lock_guard lock(r.mutex);
    auto it = r.factories.find(name);
    // The factory runs with the mutex still held, so it must not call RegisterType or Create
    // itself.
    return it == r.factories.end() ? nullptr : it->second();
}

} // namespace engine
