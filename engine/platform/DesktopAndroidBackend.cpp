/*
 * Plays the Android side from a script. A call's arguments become texts, which are logged,
 * recorded and matched against the scripted answers. Each match schedules a job on SdkThread that
 * queues a message through AndroidBridge::SendMessage, so the scene object hears of it only when
 * the bridge delivers. Parse builds such answers from one-line texts, and field reads know just a
 * few names.
 */
#include "engine/platform/DesktopAndroidBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdkThread.h"
#include "engine/platform/SystemInfo.h"

#include <charconv>
#include <stdexcept>

namespace engine {

namespace {

std::vector<std::string> Texts(std::span<const AndroidValue> args) {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const AndroidValue& arg : args) {
        texts.push_back(AndroidBridge::ToText(arg));
    }
    return texts;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += texts[i];
    }
    return out;
}

// "{0}" and the like replaced by the call's arguments (empty past the last).
std::string Fill(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i);
            std::size_t index = 0;
            if (close != std::string_view::npos) {
                auto [ptr, error] =
                    std::from_chars(pattern.data() + i + 1, pattern.data() + close, index);
                // The whole text between the braces must be a number. "{x}", "{}" and "{1a}" fail
                // this test and are copied as they stand.
                if (error == std::errc() && ptr == pattern.data() + close) {
                    // With the arguments "a" and "b", "id={1}" becomes "id=b" and "id={5}" becomes
                    // "id=". Inserted text is not scanned again, so braces inside an argument
                    // survive.
                    if (index < args.size()) {
                        out += args[index];
                    }
                    // Leaves i on the closing brace; the loop's increment then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

[[noreturn]] void Bad(std::string_view text) {
    throw std::invalid_argument("Not an answer \"" + std::string(text) +
                                "\"; expected Method=seconds:Object.Callback(argument)");
}

// Accepts ASCII letters, digits, underscore and dollar sign; a leading digit passes too.
bool IsName(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '$';
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace

// Cuts the text from left to right at the first '=', ':', '.' and '('.
// "GameVideo1=2.5:AndroidObj.AdSuccessCallBack({0})" gives method GameVideo1, delay 2.5, object
// AndroidObj, callback AdSuccessCallBack and argument "{0}". The answer's times stays at -1, so it
// is not used up.
AndroidAnswer AndroidAnswer::Parse(std::string_view text) {
    AndroidAnswer answer;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        Bad(text);
    }
    answer.method = std::string(text.substr(0, equals));
    std::string_view rest = text.substr(equals + 1);
    // Only the first colon splits, so an argument may contain colons when a delay is given.
    if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
        const std::string_view seconds = rest.substr(0, colon);
        auto [ptr, error] =
            std::from_chars(seconds.data(), seconds.data() + seconds.size(), answer.delay);
        // The number must fill the whole part before the colon. The negated comparison turns away
        // NaN as well as negative delays, since NaN fails every ordering test.
        if (error != std::errc() || ptr != seconds.data() + seconds.size() ||
            !(answer.delay >= 0.0)) {
            Bad(text);
        }
        rest = rest.substr(colon + 1);
    }
    const std::size_t dot = rest.find('.');
    const std::size_t open = rest.find('(');
    // A parenthesis before the first dot means the object name is missing, as in "Call(a.b)". The
    // checks for npos come first, so back() is never reached on an empty text.
    if (dot == std::string_view::npos || open == std::string_view::npos || open < dot ||
        rest.back() != ')') {
        Bad(text);
    }
    answer.objectName = std::string(rest.substr(0, dot));
    answer.callback = std::string(rest.substr(dot + 1, open - dot - 1));
    // Drops the opening and the final parenthesis: "({0})" leaves "{0}" and "()" leaves an empty
    // argument.
    answer.argument = std::string(rest.substr(open + 1, rest.size() - open - 2));
    // The object name may hold other characters, such as spaces, and only has to be non-empty. A
    // second dot ends up in the callback and is rejected here.
    if (!IsName(answer.method) || answer.objectName.empty() || !IsName(answer.callback)) {
        Bad(text);
    }
    return answer;
}

void DesktopAndroidBackend::AddAnswer(AndroidAnswer answer) {
    answers_.push_back(std::move(answer));
}

void DesktopAndroidBackend::Call(const AndroidObjectRef& object, std::string_view method,
                                 std::span<const AndroidValue> args) {
    std::vector<std::string> texts = Texts(args);
    Log::Info("Android call: " + std::string(method) + "(" + Joined(texts) + ")");
    calls_.push_back({std::string(method), texts});
    // The id is the one GetStaticObject hands out. The call still goes on to Answer, so
    // moveTaskToBack can have a scripted reply as well.
    if (object.id == "currentActivity" && method == "moveTaskToBack") {
        Platform::MoveToBackground();
    }
    Answer(method, texts);
}

void DesktopAndroidBackend::CallStatic(std::string_view className, std::string_view method,
                                       std::span<const AndroidValue> args) {
    std::vector<std::string> texts = Texts(args);
    Log::Info("Android call: " + std::string(className) + "." + std::string(method) + "(" +
              Joined(texts) + ")");
    calls_.push_back({std::string(method), texts});
    Answer(method, texts);
}

// Values are given for the API level and the device model only; another field is logged and yields
// nullopt, which AndroidJavaClass::GetStatic turns into the type's default.
std::optional<AndroidValue> DesktopAndroidBackend::GetStatic(std::string_view className,
                                                             std::string_view field) {
    if (className == "android.os.Build$VERSION" && field == "SDK_INT") {
        return AndroidValue(SystemInfo::apiLevel());
    }
    if (className == "android.os.Build" && field == "MODEL") {
        return AndroidValue(SystemInfo::deviceModel());
    }
    Log::Warning("Android field " + std::string(className) + "." + std::string(field) +
                 " is not known off Android");
    return std::nullopt;
}

std::optional<AndroidObjectRef> DesktopAndroidBackend::GetStaticObject(std::string_view className,
                                                                       std::string_view field) {
    // The class name is not checked but carried into the handle, so currentActivity resolves for
    // whichever class is asked.
    if (field == "currentActivity") {
        return AndroidObjectRef{std::string(className), "currentActivity"};
    }
    Log::Warning("Android object " + std::string(className) + "." + std::string(field) +
                 " is not known off Android");
    return std::nullopt;
}

void DesktopAndroidBackend::Answer(std::string_view method, const std::vector<std::string>& args) {
    for (AndroidAnswer& answer : answers_) {
        // Several answers may name the same method, and each match is scheduled. One with times 2
        // replies to two calls and is skipped once it reaches 0; a negative count is not
        // decremented and never runs out.
        if (answer.method != method || answer.times == 0) {
            continue;
        }
        if (answer.times > 0) {
            --answer.times;
        }
        // Placeholders are filled now, while the arguments exist, and the job owns copies of its
        // strings. It therefore does not depend on answers_, which ClearAnswers may empty before
        // the delay is over.
        SdkThread::Instance().Schedule(answer.delay,
                                       [object = answer.objectName, callback = answer.callback,
                                        text = Fill(answer.argument, args)] {
                                           AndroidBridge::SendMessage(object, callback, text);
                                       });
        Platform::AttachCurrent();
    }
}

} // namespace engine
