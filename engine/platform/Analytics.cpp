/*
 * Turns each custom event into one line of JSON and appends it to a file in the application's
 * persistent data folder. An event passes the enabled switch and the limits on its name and
 * parameter count, is built in memory, and is measured before the file is opened, so a refused
 * event leaves the file untouched. The switch is atomic, while a mutex covers the file write and
 * the warning flag.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/serial/JsonPrinter.h"
#include "engine/time/WallClock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>

namespace engine {

namespace {

std::atomic<bool> analyticsEnabled{true};
std::mutex writeMutex;
// Guarded by writeMutex; once set it stays set, so repeated failures log one warning per run.
bool reportedWriteFailure = false;

std::string IsoTime() {
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(WallClock::Now());
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // A four-digit year gives 20 characters plus the terminator, which fits in 32.
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void AppendValue(std::string& out, const AnalyticsValue& value) {
    std::visit(
        [&out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // The type must match exactly, so a bool prints as true or false and not as a number.
            if constexpr (std::is_same_v<V, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, long long>) {
                out += std::to_string(v);
            } else if constexpr (std::is_same_v<V, double>) {
                // NaN and the infinities are not JSON numbers.
                if (std::isfinite(v)) {
                    JsonPrinter::AppendDouble(out, v);
                } else {
                    out += "null";
                }
            } else {
                JsonPrinter::AppendString(out, v);
            }
        },
        value);
}

} // namespace

bool Analytics::enabled() {
    return analyticsEnabled;
}
void Analytics::SetEnabled(bool enabled) {
    analyticsEnabled = enabled;
}

std::filesystem::path Analytics::filePath() {
    const std::filesystem::path& folder = Application::persistentDataPath();
    // An empty folder gives an empty path rather than a bare relative file name; CustomEvent
    // reports it as NotInitialized.
    return folder.empty() ? std::filesystem::path() : folder / FileName;
}

AnalyticsResult Analytics::CustomEvent(std::string_view name,
                                       const AnalyticsParameters& parameters) {
    if (!analyticsEnabled) {
        return AnalyticsResult::AnalyticsDisabled;
    }
    if (name.empty() || name.size() > MaxNameLength) {
        return AnalyticsResult::InvalidData;
    }
    if (parameters.size() > MaxParameters) {
        return AnalyticsResult::TooManyItems;
    }
    std::string line = "{\"time\":";
    JsonPrinter::AppendString(line, IsoTime());
    line += ",\"event\":";
    JsonPrinter::AppendString(line, name);
    line += ",\"parameters\":{";
    // Parameters keep the caller's order, and repeated names are written as they come, not merged.
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        JsonPrinter::AppendString(line, parameters[i].first);
        line += ':';
        AppendValue(line, parameters[i].second);
    }
    line += "}}\n";
    // The size includes escaping and the newline; a line of exactly MaxLineBytes still passes.
    if (line.size() > MaxLineBytes) {
        return AnalyticsResult::SizeLimitReached;
    }
    const std::filesystem::path path = filePath();
    if (path.empty()) {
        return AnalyticsResult::NotInitialized;
    }
    std::lock_guard lock(writeMutex);
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << line;
    file.flush();
    // A failed open, write or flush leaves the stream in a failed state, so this one test covers
    // all three.
    if (!file) {
        if (!reportedWriteFailure) {
            reportedWriteFailure = true;
            Log::Warning("Analytics: the event file cannot be written");
        }
        return AnalyticsResult::NotInitialized;
    }
    return AnalyticsResult::Ok;
}

} // namespace engine
