/*
 * Forwards static calls and field reads for one Java class to the current backend; a call first
 * attaches the platform step to the current world, so that answers it schedules can be released at
 * a frame start.
 */
#include "engine/platform/AndroidJavaClass.h"

#include "engine/platform/Platform.h"

namespace engine {

void AndroidJavaClass::CallStaticWith(std::string_view method,
                                      std::span<const AndroidValue> args) const {
    Platform::AttachCurrent();
    AndroidBridge::backend().CallStatic(className_, method, args);
}

std::optional<AndroidValue> AndroidJavaClass::StaticValue(std::string_view field) const {
    return AndroidBridge::backend().GetStatic(className_, field);
}

std::optional<AndroidObjectRef> AndroidJavaClass::StaticObject(std::string_view field) const {
    return AndroidBridge::backend().GetStaticObject(className_, field);
}

} // namespace engine
