#pragma once

#include <unordered_map>
#include <unordered_set>

namespace engine {
class Object;
}

namespace engine::detail {

class PtrBase;

// While an object tree is copied, every handle copied along with it is recorded here, so
// that handles pointing into the original tree can be pointed at the copy afterwards.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    [[nodiscard]] static CloneContext* Active();

    void Track(PtrBase* handle) { handles_.insert(handle); }
    void Untrack(PtrBase* handle) { handles_.erase(handle); }
    void Moved(PtrBase* from, PtrBase* to);

    void Map(const Object* original, Object* copy) { copies_[original] = copy; }
    // Room for this many mapped objects, so the map is not rehashed as the copy grows.
    void Reserve(std::size_t objects) { copies_.reserve(objects); }
    [[nodiscard]] Object* CopyOf(const Object* original) const;

    // Points every recorded handle whose target was copied at the copy; outer ones stay.
    void RemapHandles();

private:
    std::unordered_set<PtrBase*> handles_;
    std::unordered_map<const Object*, Object*> copies_;
    CloneContext* previous_ = nullptr;
};

} // namespace engine::detail
