/*
 * Describes the engine's value types to reflection under the names that texts use for them. Types
 * whose members are written as they stand list their fields directly. The others name a layout
 * struct and a pair of functions: the To function fills the layout from the value, and the From
 * function rebuilds the value from the layout. Each pair must stay inverse, and type, field and
 * enumeration names are part of the text format, so renaming one affects texts already written.
 * RegisterValueTypes has to run before a text that names these types is resolved.
 */
#include "engine/serial/ValueTypes.h"

#include <vector>

namespace engine {

namespace {

// The text layouts of the types whose fields are not what is written.
struct RectLayout {
    // Edges rather than position and size; RectTo fills these by position, so their order matters.
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;
    static void Reflect(TypeBuilder<RectLayout>& type) {
        type.Name("engine.RectLayout")
            .ValueType()
            .Field("xMin", &RectLayout::xMin)
            .Field("yMin", &RectLayout::yMin)
            .Field("xMax", &RectLayout::xMax)
            .Field("yMax", &RectLayout::yMax);
    }
};

// Both members are vectors and are described by the Vector3 hook below, so each nests as its own
// object with x, y and z.
struct BoundsLayout {
    Vector3 center;
    Vector3 size;
    static void Reflect(TypeBuilder<BoundsLayout>& type) {
        type.Name("engine.BoundsLayout")
            .ValueType()
            .Field("center", &BoundsLayout::center)
            .Field("size", &BoundsLayout::size);
    }
};

struct KeyframeLayout {
    float time = 0.0f;
    float value = 0.0f;
    // Tangent editing mode; nothing here edits tangents, so it is written as 0.
    std::int32_t tangentMode = 0;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    static void Reflect(TypeBuilder<KeyframeLayout>& type) {
        type.Name("engine.KeyframeLayout")
            .ValueType()
            .Field("time", &KeyframeLayout::time)
            .Field("value", &KeyframeLayout::value)
            .Field("tangentMode", &KeyframeLayout::tangentMode)
            .Field("inTangent", &KeyframeLayout::inTangent)
            .Field("outTangent", &KeyframeLayout::outTangent);
    }
};

// The keys are held as Keyframe, not KeyframeLayout: each element reaches its own layout through
// the Keyframe hook.
struct CurveLayout {
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;
    static void Reflect(TypeBuilder<CurveLayout>& type) {
        type.Name("engine.CurveLayout")
            .ValueType()
            .Field("keys", &CurveLayout::keys)
            .Field("preWrapMode", &CurveLayout::preWrapMode)
            .Field("postWrapMode", &CurveLayout::postWrapMode);
    }
};

// The two lists are independent, so alpha and colour keys may differ in number and in times.
struct GradientLayout {
    std::vector<GradientAlphaKey> alphaKeys;
    std::vector<GradientColorKey> colorKeys;
    static void Reflect(TypeBuilder<GradientLayout>& type) {
        type.Name("engine.GradientLayout")
            .ValueType()
            .Field("alphaKeys", &GradientLayout::alphaKeys)
            .Field("colorKeys", &GradientLayout::colorKeys);
    }
};

void RectTo(const Rect& rect, RectLayout& layout) {
    // The values follow the declaration order of RectLayout. All four are floats, so a swapped
    // pair would still compile.
    layout = {rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax()};
}
void RectFrom(const RectLayout& layout, Rect& rect) {
    // Rect is built from a corner and a size, so the far edges become differences: edges 1, 2, 4,
    // 6 give Rect(1, 2, 3, 4).
    rect = Rect(layout.xMin, layout.yMin, layout.xMax - layout.xMin, layout.yMax - layout.yMin);
}

// Bounds holds half sizes while the text holds full ones: extents of 1.5 are written as 3 and
// halved again by BoundsFrom. The two factors must change together.
void BoundsTo(const Bounds& bounds, BoundsLayout& layout) {
    layout.center = bounds.center;
    layout.size = bounds.extents * 2.0f;
}
void BoundsFrom(const BoundsLayout& layout, Bounds& bounds) {
    bounds.center = layout.center;
    bounds.extents = layout.size * 0.5f;
}

// The tangent mode is not assigned, so a fresh layout keeps its initial 0.
void KeyTo(const Keyframe& key, KeyframeLayout& layout) {
    layout.time = key.time;
    layout.value = key.value;
    layout.inTangent = key.inTangent;
    layout.outTangent = key.outTangent;
}
// A tangent mode found in the text is dropped, since Keyframe is given no such value: a 5 that is
// read comes back as 0 when written again.
void KeyFrom(const KeyframeLayout& layout, Keyframe& key) {
    key.time = layout.time;
    key.value = layout.value;
    key.inTangent = layout.inTangent;
    key.outTangent = layout.outTangent;
}

void CurveTo(const AnimationCurve& curve, CurveLayout& layout) {
    layout.keys = curve.keys();
    layout.preWrapMode = curve.preWrapMode;
    layout.postWrapMode = curve.postWrapMode;
}
// The keys are handed over as one list, replacing what the curve held through its own setter,
// while the wrap modes are plain members and are assigned directly.
void CurveFrom(const CurveLayout& layout, AnimationCurve& curve) {
    curve.SetKeys(layout.keys);
    curve.preWrapMode = layout.preWrapMode;
    curve.postWrapMode = layout.postWrapMode;
}

void GradientTo(const Gradient& gradient, GradientLayout& layout) {
    layout.alphaKeys = gradient.alphaKeys();
    layout.colorKeys = gradient.colorKeys();
}
void GradientFrom(const GradientLayout& layout, Gradient& gradient) {
    // The setter takes colour keys before alpha keys, the reverse of their order in the layout.
    gradient.SetKeys(layout.colorKeys, layout.alphaKeys);
}

} // namespace

void Reflect(TypeBuilder<Vector2>& type) {
    type.Name("UnityEngine.Vector2").ValueType().Field("x", &Vector2::x).Field("y", &Vector2::y);
}

void Reflect(TypeBuilder<Vector3>& type) {
    type.Name("UnityEngine.Vector3")
        .ValueType()
        .Field("x", &Vector3::x)
        .Field("y", &Vector3::y)
        .Field("z", &Vector3::z);
}

void Reflect(TypeBuilder<Vector4>& type) {
    type.Name("UnityEngine.Vector4")
        .ValueType()
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w);
}

// Components are passed as they are, with no normalising here, so a rotation read from a text has
// whatever length the text gives it.
void Reflect(TypeBuilder<Quaternion>& type) {
    type.Name("UnityEngine.Quaternion")
        .ValueType()
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w);
}

void Reflect(TypeBuilder<Color>& type) {
    type.Name("UnityEngine.Color")
        .ValueType()
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a);
}

void Reflect(TypeBuilder<Rect>& type) {
    // The function that fills the layout comes first, the one that reads it back second; the other
    // layout types follow the same order.
    type.Name("UnityEngine.Rect").ValueType().Layout<RectLayout, &RectTo, &RectFrom>();
}

void Reflect(TypeBuilder<Bounds>& type) {
    type.Name("UnityEngine.Bounds").ValueType().Layout<BoundsLayout, &BoundsTo, &BoundsFrom>();
}

void Reflect(TypeBuilder<LayerMask>& type) {
    type.Name("UnityEngine.LayerMask").ValueType().Field("value", &LayerMask::value);
}

// Described by named values instead of fields. CurveLayout relies on this hook for its two wrap
// modes.
void Reflect(TypeBuilder<WrapMode>& type) {
    type.Name("UnityEngine.WrapMode")
        .Value("Default", WrapMode::Default)
        .Value("Clamp", WrapMode::Clamp)
        .Value("Once", WrapMode::Once)
        .Value("Loop", WrapMode::Loop)
        .Value("PingPong", WrapMode::PingPong)
        .Value("ClampForever", WrapMode::ClampForever);
}

void Reflect(TypeBuilder<Keyframe>& type) {
    type.Name("UnityEngine.Keyframe").ValueType().Layout<KeyframeLayout, &KeyTo, &KeyFrom>();
}

void Reflect(TypeBuilder<AnimationCurve>& type) {
    type.Name("UnityEngine.AnimationCurve").ValueType().Layout<CurveLayout, &CurveTo, &CurveFrom>();
}

// The colour nests as an object of its own through the Color hook, beside the time.
void Reflect(TypeBuilder<GradientColorKey>& type) {
    type.Name("UnityEngine.GradientColorKey")
        .ValueType()
        .Field("color", &GradientColorKey::color)
        .Field("time", &GradientColorKey::time);
}

void Reflect(TypeBuilder<GradientAlphaKey>& type) {
    type.Name("UnityEngine.GradientAlphaKey")
        .ValueType()
        .Field("alpha", &GradientAlphaKey::alpha)
        .Field("time", &GradientAlphaKey::time);
}

void Reflect(TypeBuilder<Gradient>& type) {
    type.Name("UnityEngine.Gradient")
        .ValueType()
        .Layout<GradientLayout, &GradientTo, &GradientFrom>();
}

// A type that texts may name needs an entry here besides its hook. Keyframe, WrapMode and the two
// gradient key types are not listed; curves and gradients reach them as members of their layouts.
void RegisterValueTypes() {
    Reflection::Register<Vector2, Vector3, Vector4, Quaternion, Color, Rect, Bounds, LayerMask,
                         AnimationCurve, Gradient>();
}

} // namespace engine
