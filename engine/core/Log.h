#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

// The engine's log. Messages go to the installed sinks; with no sink they go to stderr.
// Tests install a capturing sink to read what the game logged.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Debug output: written as Info only while the debug flag is on.
    static void Debug(std::string_view message);
    static void SetDebugEnabled(bool enabled);
    [[nodiscard]] static bool IsDebugEnabled();

    // Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    // Whether messages also go to stderr while sinks are installed (default: only without sinks).
    static void SetEchoToStderr(bool echo);

    [[nodiscard]] static const char* LevelName(LogLevel level);
};

// Collects every message while alive; the usual test tool.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogEntry>& Entries() const { return entries_; }
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const;
    [[nodiscard]] int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int token_ = 0;
};

namespace detail {
// Runs a hook of game code: an exception it throws is logged and the caller goes on.
template <class F> void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("Unknown exception");
    }
}
} // namespace detail

// Collapses a run of repeated messages, such as the same failure of a call that is retried
// often. While a Scope of the filter is open on a thread, every message written on that
// thread passes through it: the first of each distinct message is written, later copies are
// counted and written again only with their count, at 10, 100, 1000, ... copies and when the
// run ends (EndRun, or a distinct message arrives after its 16 slots are taken).
class LogRepeatFilter {
public:
    LogRepeatFilter() = default;
    LogRepeatFilter(const LogRepeatFilter&) = delete;
    LogRepeatFilter& operator=(const LogRepeatFilter&) = delete;
    ~LogRepeatFilter();

    class Scope {
    public:
        explicit Scope(LogRepeatFilter& filter);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LogRepeatFilter* previous_;
    };

    // The repeated call succeeded: writes the counts not written yet and forgets the run.
    void EndRun();

private:
    friend class Log;
    struct Seen {
        LogLevel level;
        std::string message;
        std::size_t copies = 0; // after the first
        std::size_t reported = 0;
    };
    static constexpr std::size_t MaxDistinct = 16;

    // True when the message is only counted.
    bool Swallow(LogLevel level, std::string_view message);
    // Appends the pending counts as messages to `out`; the caller writes them.
    void TakeCounts(std::vector<LogEntry>& out);

    std::mutex mutex_;
    std::vector<Seen> seen_;
};

} // namespace engine
