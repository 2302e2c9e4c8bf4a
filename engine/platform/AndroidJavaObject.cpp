/*
 * Sends a call on a handle to the current backend after attaching the platform step; a handle with
 * an empty id is logged and goes no further.
 */
#include "engine/platform/AndroidJavaObject.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

void AndroidJavaObject::CallWith(std::string_view method,
                                 std::span<const AndroidValue> args) const {
    if (!valid()) {
        Log::Error("Android call " + std::string(method) + " on an empty object");
        return;
    }
    Platform::AttachCurrent();
    AndroidBridge::backend().Call(ref_, method, args);
}

} // namespace engine
