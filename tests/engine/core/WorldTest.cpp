#include "engine/scene/World.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/SceneFixture.h"

#include <type_traits>

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// The object model's part of the world takes a key that only the engine's object classes can
// make: code outside them, like this file, can neither make one nor call around it.
static_assert(!std::is_default_constructible_v<engine::ObjectModelKey>);
template <class W>
concept AddsComponents = requires(W& w, Component& c) {
    w.OnComponentAdded({}, c);
};
template <class W>
concept DestroysWithoutKey = requires(W& w, engine::Object* o) {
    w.DestroyNow(o);
};
template <class W>
concept UnregistersWithoutKey = requires(W& w, Component& c) {
    w.Unregister(c);
};
template <class W>
concept CreatesWithoutKey = requires(W& w) {
    w.CreateGameObject("x", nullptr);
};
static_assert(!AddsComponents<World>);
static_assert(!DestroysWithoutKey<World>);
static_assert(!UnregistersWithoutKey<World>);
static_assert(!CreatesWithoutKey<World>);

} // namespace
