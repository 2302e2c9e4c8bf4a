#include "engine/core/Resources.h"

#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Store {
    std::mutex mutex;
    // Stable addresses: callers keep the pointer LoadText returns.
    std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> texts;
};

Store& TheStore() {
    static Store store;
    return store;
}

} // namespace

void Resources::AddText(std::string path, std::string text) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto& slot = store.texts[path];
    if (!slot) {
        slot = std::make_unique<TextAsset>();
    }
    std::size_t slash = path.rfind('/');
    slot->name = slash == std::string::npos ? path : path.substr(slash + 1);
    slot->path = std::move(path);
    slot->text = std::move(text);
}

const TextAsset* Resources::LoadText(std::string_view path) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.texts.find(path);
    return it == store.texts.end() ? nullptr : it->second.get();
}

std::vector<std::string> Resources::Paths(std::string_view prefix) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    std::vector<std::string> out;
    for (auto& [path, asset] : store.texts) {
        if (path.compare(0, prefix.size(), prefix) == 0) {
            out.push_back(path);
        }
    }
    return out;
}

void Resources::Remove(std::string_view path) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.texts.find(path);
    if (it != store.texts.end()) {
        store.texts.erase(it);
    }
}

} // namespace engine
