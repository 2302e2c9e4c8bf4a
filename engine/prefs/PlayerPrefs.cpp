/*
 * Forwards each preference call to one process-wide store while holding a shared lock, so calls
 * from several threads run side by side and the store does its own locking of values. Use takes
 * the lock exclusively to swap the store. Reset swaps in an empty store and then runs the
 * registered fill against it.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <shared_mutex>
#include <utility>

namespace engine {

namespace {

struct CurrentStore {
    // Calls share the lock; only swapping the store takes it alone, so an SDK thread never
    // reads a store that is being destroyed.
    std::shared_mutex mutex;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    std::function<void()> resetFill;
};

CurrentStore& State() {
    static CurrentStore state;
    return state;
}

// The lock lasts until the call has returned. A call must not enter PlayerPrefs again, since a
// thread may not lock a shared_mutex it already holds.
template <typename Call> decltype(auto) WithStore(Call&& call) {
    std::shared_lock lock(State().mutex);
    return call(*State().store);
}

} // namespace

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    WithStore([&](PreferenceStore& store) { store.SetString(key, value); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return WithStore([&](PreferenceStore& store) { return store.GetString(key, defaultValue); });
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    WithStore([&](PreferenceStore& store) { store.SetInt(key, value); });
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return WithStore([&](PreferenceStore& store) { return store.GetInt(key, defaultValue); });
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    WithStore([&](PreferenceStore& store) { store.SetFloat(key, value); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return WithStore([&](PreferenceStore& store) { return store.GetFloat(key, defaultValue); });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return WithStore([&](PreferenceStore& store) { return store.HasKey(key); });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    WithStore([&](PreferenceStore& store) { store.DeleteKey(key); });
}

void PlayerPrefs::DeleteAll() {
    WithStore([](PreferenceStore& store) { store.DeleteAll(); });
}

bool PlayerPrefs::Save() {
    return WithStore([](PreferenceStore& store) { return store.Save(); });
}

void PlayerPrefs::Use(std::unique_ptr<PreferenceStore> store) {
    if (!store) {
        store = PreferenceStore::InMemory();
    }
    // Declared outside the locked block so the old store is destroyed after the lock is released,
    // and other threads do not wait for its cleanup.
    std::unique_ptr<PreferenceStore> old;
    {
        std::unique_lock lock(State().mutex);
        old = std::exchange(State().store, std::move(store));
    }
}

// The lock covers only the pointer lookup, not later use of the reference.
PreferenceStore& PlayerPrefs::Current() {
    std::shared_lock lock(State().mutex);
    return *State().store;
}

void PlayerPrefs::Reset() {
    // The swap comes first, so the fill writes into the new store and not the old one.
    Use(nullptr);
    std::function<void()> fill;
    {
        std::shared_lock lock(State().mutex);
        // Copied, so a SetResetFill during the fill does not replace the function that is running.
        fill = State().resetFill;
    }
    // Outside the lock: the fill writes through the calls above.
    if (fill) {
        fill();
    }
}

void PlayerPrefs::SetResetFill(std::function<void()> fill) {
    std::unique_lock lock(State().mutex);
    State().resetFill = std::move(fill);
}

} // namespace engine
