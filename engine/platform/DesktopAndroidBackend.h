#pragma once

#include "engine/platform/AndroidBridge.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A scripted answer of the desktop stand-in: when `method` is called, the activity calls
// `callback` on the scene object `objectName` after `delay` seconds, from the SDK thread,
// with `argument`, where "{0}", "{1}", ... stand for the call's arguments.
struct AndroidAnswer {
    std::string method;
    double delay = 0.0;
    std::string objectName;
    std::string callback;
    std::string argument = "{0}";
    int times = -1; // answers left; -1 for every call

    // "GameVideo1=2.5:AndroidObj.AdSuccessCallBack({0})"; the argument part may be empty
    // ("()"), the delay may be left out ("GameVideo1=AndroidObj.AdSuccessCallBack({0})").
    // Throws std::invalid_argument on another text.
    [[nodiscard]] static AndroidAnswer Parse(std::string_view text);
};

// The Android side off Android: every call is logged, scripted answers come back from the
// SDK thread, the activity is one object named "currentActivity", the API level is the one
// SystemInfo reports and "moveTaskToBack" sends the game to the background. Main thread.
class DesktopAndroidBackend : public AndroidBackend {
public:
    void Call(const AndroidObjectRef& object, std::string_view method,
              std::span<const AndroidValue> args) override;
    void CallStatic(std::string_view className, std::string_view method,
                    std::span<const AndroidValue> args) override;
    [[nodiscard]] std::optional<AndroidValue> GetStatic(std::string_view className,
                                                        std::string_view field) override;
    [[nodiscard]] std::optional<AndroidObjectRef> GetStaticObject(std::string_view className,
                                                                  std::string_view field) override;

    void AddAnswer(AndroidAnswer answer);
    void ClearAnswers() { answers_.clear(); }

    struct CallRecord {
        std::string method;
        std::vector<std::string> args;
    };
    // Every call so far, in order.
    [[nodiscard]] const std::vector<CallRecord>& calls() const { return calls_; }

private:
    void Answer(std::string_view method, const std::vector<std::string>& args);

    std::vector<AndroidAnswer> answers_;
    std::vector<CallRecord> calls_;
};

} // namespace engine
