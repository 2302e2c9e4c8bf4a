#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

enum class AnalyticsResult {
    Ok,
    NotInitialized, // no data folder to write to
    AnalyticsDisabled,
    TooManyItems,
    SizeLimitReached,
    InvalidData,
};

using AnalyticsValue = std::variant<bool, long long, double, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The analytics sink: each custom event is one JSON line in "analytics.jsonl" in the
// persistent data folder, {"time": ISO UTC date, "event": name, "parameters": {...}}.
// Any thread; lines never interleave.
class Analytics {
public:
    static constexpr std::size_t MaxNameLength = 100;
    static constexpr std::size_t MaxParameters = 10;
    static constexpr std::size_t MaxLineBytes = 4096;
    static constexpr const char* FileName = "analytics.jsonl";

    static AnalyticsResult CustomEvent(std::string_view name,
                                       const AnalyticsParameters& parameters = {});

    [[nodiscard]] static bool enabled();
    static void SetEnabled(bool enabled);
    // The file events go to now (empty without a data folder).
    [[nodiscard]] static std::filesystem::path filePath();
};

} // namespace engine
