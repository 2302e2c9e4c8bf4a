#pragma once

namespace engine {

// Opens the part of `World` that keeps its books on objects and components (registration,
// activation, destruction, routines and delayed calls per component). Only the object-model
// classes can make one, so game code goes through their public members instead.
class ObjectModelKey {
    ObjectModelKey() = default;

    friend class Component;
    friend class GameObject;
    friend class Object;
    friend class Transform;
};

} // namespace engine
