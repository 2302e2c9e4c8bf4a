#pragma once

// What a blast found on a collider's object, and so how it hurts and throws it.
enum class ExplodableTypes {
    None = 0,
    Rigidbody = 1,
    HitEntity = 2,
    BodyPartDMGReceiver = 3,
    PDO = 4,
    Ragdoll = 5
};
