#pragma once

namespace engine {

// A size request for one GUILayout control (GUILayout::Width(100) and the like).
struct GUILayoutOption {
    enum class Type {
        FixedWidth,
        FixedHeight,
        MinWidth,
        MaxWidth,
        MinHeight,
        MaxHeight,
        StretchWidth,
        StretchHeight
    };
    Type type = Type::FixedWidth;
    float value = 0.0f;
};

} // namespace engine
