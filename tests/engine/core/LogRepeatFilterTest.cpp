/*
 * Checks that a repeat filter writes each pair of level and text once per run, and gives the
 * number of held-back repeats when the run ends.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> Messages(const LogCapture& log) {
    std::vector<std::string> messages;
    for (const LogEntry& entry : log.Entries()) {
        messages.push_back(entry.message);
    }
    return messages;
}

TEST(LogRepeatFilterTest, EachDistinctMessageOnceThenItsCount) {
    LogCapture log;
    LogRepeatFilter filter;
    // Pass 0 writes the error and "slow". Pass 1 holds back the error and writes the warning "disk
    // full". Pass 2 holds back both, leaving 2 errors and 1 warning to report.
    for (int call = 0; call < 3; ++call) {
        LogRepeatFilter::Scope scope(filter);
        Log::Error("disk full");
        Log::Warning(call == 0 ? "slow" : "disk full"); // same text, other level: distinct
    }
    Log::Error("disk full"); // outside every scope: written
    filter.EndRun();
    {
        LogRepeatFilter::Scope scope(filter);
        Log::Error("disk full"); // a new run
    }
    EXPECT_EQ(Messages(log),
              (std::vector<std::string>{"disk full", "slow", "disk full", "disk full",
                                        "disk full [repeated 2 more times]",
                                        "disk full [repeated 1 more time]", "disk full"}));
}

} // namespace
} // namespace engine
