#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/Reflection.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// Reflection hooks of the engine's value types, so they can be members of saved and
// configuration classes. Include this header wherever a class holding one of them describes
// itself. Vectors, rotations and colours write their components ({"x":1.0,"y":2.0,"z":3.0});
// rectangles their edges, boxes centre and size, masks their bits, curves and gradients
// their keys.
namespace engine {

void Reflect(TypeBuilder<Vector2>& type);
void Reflect(TypeBuilder<Vector3>& type);
void Reflect(TypeBuilder<Vector4>& type);
void Reflect(TypeBuilder<Quaternion>& type);
void Reflect(TypeBuilder<Color>& type);
void Reflect(TypeBuilder<Rect>& type);
void Reflect(TypeBuilder<Bounds>& type);
void Reflect(TypeBuilder<LayerMask>& type);
void Reflect(TypeBuilder<WrapMode>& type);
void Reflect(TypeBuilder<Keyframe>& type);
void Reflect(TypeBuilder<AnimationCurve>& type);
void Reflect(TypeBuilder<GradientColorKey>& type);
void Reflect(TypeBuilder<GradientAlphaKey>& type);
void Reflect(TypeBuilder<Gradient>& type);

// Makes every value type known by name, for texts that name them in "$type".
void RegisterValueTypes();

} // namespace engine
