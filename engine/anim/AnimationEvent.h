#pragma once

#include <string>

namespace engine {

// Which argument an event hands to its method.
enum class AnimationEventArgument { None, Float, Int, String };

// A call of a method by name at a time of a clip, on the components of the animated object.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    AnimationEventArgument argument = AnimationEventArgument::None;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

} // namespace engine
