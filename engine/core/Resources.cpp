/*
 * Keeps text and data assets in two path-keyed maps behind one mutex. Text is stored ready to
 * read, while data is registered as a factory that runs on the first load and whose result is then
 * shared by later loads. Loading data takes the lock twice, with the factory run between, so a
 * per-entry flag marks the path as busy in that gap.
 */
#include "engine/core/Resources.h"

#include "engine/core/EngineStats.h"
#include "engine/core/Log.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

namespace {

struct Store {
    std::mutex mutex;
    // Stable addresses: callers keep the pointer LoadText returns.
    std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> texts;
    struct Data {
        Resources::DataFactory make;
        std::shared_ptr<DataAsset> loaded;
        // True from the moment LoadData picks the factory until its result is recorded; guarded by
        // the store mutex.
        bool making = false;
    };
    std::map<std::string, Data, std::less<>> data;
};

// "ui/menu.txt" gives "menu.txt"; a path without a slash comes back whole, and one ending in a
// slash gives an empty name.
std::string LastPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Store& TheStore() {
    static Store store;
    return store;
}

} // namespace

void Resources::AddText(std::string path, std::string text) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto& slot = store.texts[path];
    // Adding to a known path refills the existing object, so pointers handed out earlier stay
    // valid and see the new text.
    if (!slot) {
        slot = std::make_unique<TextAsset>();
    }
    // Must come before path is moved from on the next line.
    slot->name = LastPart(path);
    slot->path = std::move(path);
    slot->text = std::move(text);
}

const TextAsset* Resources::LoadText(std::string_view path) {
    EngineStats::CountNameLookup();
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
        // An empty prefix matches every path; results come out in the map's sorted order.
        if (path.compare(0, prefix.size(), prefix) == 0) {
            out.push_back(path);
        }
    }
    return out;
}

void Resources::Remove(std::string_view path) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (auto it = store.texts.find(path); it != store.texts.end()) {
        store.texts.erase(it);
    }
    // An entry being made stays, because LoadData looks it up again afterwards without checking
    // that it was found.
    if (auto it = store.data.find(path); it != store.data.end() && !it->second.making) {
        store.data.erase(it);
    }
}

void Resources::AddData(std::string path, DataFactory make) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Store::Data& slot = store.data[std::move(path)];
    slot.make = std::move(make);
    // Drops only the store's reference: holders keep the old asset, and the next load runs the new
    // factory.
    slot.loaded.reset();
}

std::shared_ptr<DataAsset> Resources::LoadData(std::string_view path) {
    EngineStats::CountNameLookup();
    Store& store = TheStore();
    DataFactory make;
    {
        std::lock_guard lock(store.mutex);
        auto it = store.data.find(path);
        if (it == store.data.end() || !it->second.make) {
            Log::Error("Resources: no data asset at \"" + std::string(path) + "\"");
            return nullptr;
        }
        if (it->second.loaded != nullptr) {
            return it->second.loaded;
        }
        // Catches a factory that loads its own path, directly or through others; a load from
        // another thread in that time also gets null.
        if (it->second.making) {
            Log::Error("Resources: data asset \"" + std::string(path) +
                       "\" is loaded while it is being made");
            return nullptr;
        }
        it->second.making = true;
        // Copied so the call needs no access to the entry once the lock is released.
        make = it->second.make;
    }
    // Made and enabled outside the lock: either may load other assets.
    std::shared_ptr<DataAsset> asset = make();
    {
        std::lock_guard lock(store.mutex);
        Store::Data& slot = store.data.find(path)->second;
        // Cleared before the null check, so a failed make can be tried again by a later load.
        slot.making = false;
        if (asset == nullptr) {
            Log::Error("Resources: data asset \"" + std::string(path) + "\" could not be made");
            return nullptr;
        }
        asset->SetName(LastPart(std::string(path)));
        slot.loaded = asset;
    }
    // Runs after the asset is stored, so loading the same path from OnEnable returns this asset.
    asset->OnEnable();
    return asset;
}

void Resources::ReportWrongType(std::string_view path) {
    Log::Error("Resources: data asset \"" + std::string(path) + "\" is not of the type asked for");
}

} // namespace engine
