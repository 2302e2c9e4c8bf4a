/*
 * Carries log messages to the registered sinks, and to stderr when echo is on or no sink exists.
 * Every level function goes through Log::Write, which first offers the message to the repeat
 * filter active on the calling thread. One mutex guards the shared sink list and flags, and it is
 * released before sinks run. A filter reports its counts through Log::Write too, so it is switched
 * off while it does. LogCapture is itself a sink that stores entries for later queries.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

namespace {

struct SinkEntry {
    int token;
    Log::Sink sink;
};

struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    // Only counts up, so a removed sink's token is not given to a later one.
    int nextToken = 1;
    bool debug = false;
    bool echo = false;
};

// Built on first use, so logging from another file's static initialiser finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// Per thread, so a filter put in scope on one thread leaves the messages of others alone.
thread_local LogRepeatFilter* activeFilter = nullptr;

std::string WithCount(const std::string& message, std::size_t copies) {
    return message + " [repeated " + std::to_string(copies) +
           (copies == 1 ? " more time]" : " more times]");
}

// 10, 100, 1000, ...
bool IsCountToReport(std::size_t n) {
    // Also keeps 0 out of the loop below, which would never end for it. From there 1000 is
    // stripped to 1 and reported, while 200 is stripped to 2 and is not.
    if (n < 10) {
        return false;
    }
    while (n % 10 == 0) {
        n /= 10;
    }
    return n == 1;
}

} // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "Info";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    case LogLevel::Exception:
        return "Exception";
    }
    // Reached only by a value outside the enumeration.
    return "Info";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (LogRepeatFilter* filter = activeFilter) {
        // The filter's own count lines are written past it.
        activeFilter = nullptr;
        const bool swallowed = filter->Swallow(level, message);
        activeFilter = filter;
        if (swallowed) {
            return;
        }
    }
    LogEntry entry{level, std::string(message)};
    std::vector<SinkEntry> sinks;
    bool echo = false;
    {
        // Sinks may be called from SDK threads; copy the list so a sink may log or unsubscribe.
        std::lock_guard lock(State().mutex);
        sinks = State().sinks;
        // With no sinks the message goes to stderr, so output from before the first sink is added
        // is not lost.
        echo = State().echo || sinks.empty();
    }
    if (echo) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    }
    // Runs on the copied list, so a sink removed meanwhile can still receive this one entry.
    for (auto& s : sinks) {
        s.sink(entry);
    }
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::Exception(std::string_view message) {
    Write(LogLevel::Exception, message);
}

// Debug messages reach sinks as Info, and only while the switch is on; it starts off.
void Log::Debug(std::string_view message) {
    if (IsDebugEnabled()) {
        Write(LogLevel::Info, message);
    }
}

void Log::SetDebugEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().debug = enabled;
}

bool Log::IsDebugEnabled() {
    std::lock_guard lock(State().mutex);
    return State().debug;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int token = State().nextToken++;
    State().sinks.push_back({token, std::move(sink)});
    return token;
}

// An unknown token, or one already removed, changes nothing.
void Log::RemoveSink(int token) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                               [token](const SinkEntry& e) { return e.token == token; }),
                sinks.end());
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

LogRepeatFilter::~LogRepeatFilter() {
    EndRun();
}

// Scopes nest by remembering the filter they displace, so they must end in reverse order on the
// thread that opened them.
LogRepeatFilter::Scope::Scope(LogRepeatFilter& filter) : previous_(activeFilter) {
    activeFilter = &filter;
}

LogRepeatFilter::Scope::~Scope() {
    activeFilter = previous_;
}

// Lets the first copy of a level and text through and swallows the later ones. The repeat that
// brings the count to 10, 100 or 1000 also writes a count line.
bool LogRepeatFilter::Swallow(LogLevel level, std::string_view message) {
    std::vector<LogEntry> counts;
    bool swallowed = false;
    {
        std::lock_guard lock(mutex_);
        const auto same = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) {
            return s.level == level && s.message == message;
        });
        if (same != seen_.end()) {
            ++same->copies;
            if (IsCountToReport(same->copies)) {
                counts.push_back({level, WithCount(same->message, same->copies)});
                // Remembers what has been told: a run ending at 10 copies adds no further line,
                // one ending at 13 reports 13.
                same->reported = same->copies;
            }
            swallowed = true;
        } else {
            // Keeps the list bounded. When it is full the outstanding counts are written and it
            // starts over, so a message seen before passes again as new.
            if (seen_.size() == MaxDistinct) {
                TakeCounts(counts);
            }
            seen_.push_back({level, std::string(message)});
        }
    }
    // Written after the lock is released, so sinks do not run while the filter's mutex is held.
    for (const LogEntry& entry : counts) {
        Log::Write(entry.level, entry.message);
    }
    return swallowed;
}

// The caller must hold the filter's mutex. Messages without unreported repeats give no line, but
// are forgotten with the rest.
void LogRepeatFilter::TakeCounts(std::vector<LogEntry>& out) {
    for (const Seen& s : seen_) {
        if (s.copies > s.reported) {
            out.push_back({s.level, WithCount(s.message, s.copies)});
        }
    }
    seen_.clear();
}

// Leaves the filter empty but usable: the next message starts a new run.
void LogRepeatFilter::EndRun() {
    std::vector<LogEntry> counts;
    {
        std::lock_guard lock(mutex_);
        TakeCounts(counts);
    }
    // Written outside any scope of this filter, so the counts are never counted themselves.
    LogRepeatFilter* const active = std::exchange(activeFilter, nullptr);
    for (const LogEntry& entry : counts) {
        Log::Write(entry.level, entry.message);
    }
    activeFilter = active;
}

// The sink holds this object's address, so the capture must stay where it is until its destructor
// removes the sink.
LogCapture::LogCapture() {
    token_ = Log::AddSink([this](const LogEntry& e) {
        // Write calls sinks without a lock, so two threads can arrive together; this one mutex
        // orders the appends of all captures.
        static std::mutex m;
        std::lock_guard lock(m);
        entries_.push_back(e);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(token_);
}

// Case matters, and an empty text matches as soon as one entry has been captured.
bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

// Counts this exact level only; more severe entries are not included.
int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [level](const LogEntry& e) { return e.level == level; }));
}

} // namespace engine
