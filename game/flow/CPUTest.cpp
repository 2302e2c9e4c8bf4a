/*
 * Scores the processor by the time a fixed text job takes in each physics step. Init reads the
 * input and starts the worker pool; FixedUpdate then cleans copies of the text, queues them for
 * the workers and records the milliseconds spent, until the timer runs out and EndTesting reports
 * the score. The queue and the stop flag are shared with the workers under one mutex.
 */
#include "game/flow/CPUTest.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/time/Time.h"
#include "game/flow/Variants.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <regex>
#include <sstream>
#include <utility>

// Threads, the mutex and the condition variable cannot be copied, so a copy takes just the
// settings and needs its own Init before it runs.
CPUTest::CPUTest(const CPUTest& other)
    : PerformanceTest(other), InputPath(other.InputPath), count(other.count) {}

CPUTest::~CPUTest() {
    // Destroying a std::thread that is still joinable ends the program, so the workers are joined
    // first.
    StopPool();
}

// For example, ">id\r\nACG\r\nTT\n" becomes "ACGTT".
std::string CPUTest::Clean(const std::string& text) {
    std::string cleaned;
    cleaned.reserve(text.size());
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.starts_with('>')) {
            cleaned += line;
        }
    }
    return cleaned;
}

// The order of the patterns matters, as each works on the output of the one before: "tHaNxBY"
// becomes "<4>xBY", then "<4>x<2>", then "|x|" and at last "-", so 1 is returned.
std::size_t CPUTest::Replace(std::string text) {
    static const std::pair<const char*, const char*> replacements[] = {
        {"tHa[Nt]", "<4>"}, {"aND|caN|Ha[DS]|WaS", "<3>"}, {"a[NSt]|BY", "<2>"},
        {"<[^>]*>", "|"},   {"\\|[^|][^|]*\\|", "-"},
    };
    for (const auto& [pattern, replacement] : replacements) {
        text = std::regex_replace(text, std::regex(pattern), replacement);
    }
    return text.size();
}

void CPUTest::Init() {
    t = 0.0f;
    absLeadTime = 0.0f;
    s = 0.0f;
    timer = DetectingTime;
    maxLeadTime = 0.0f;
    minLeadTime = 10000.0f;
    results.clear();
    IsEnd = false;
    // Read once: the input never changes while the test runs.
    if (const engine::TextAsset* asset = engine::Resources::LoadText(InputPath)) {
        input = asset->text;
    } else {
        engine::Log::Error("CPUTest: no text asset " + InputPath);
        input.clear();
    }
    StartPool();
    isInit = true;
}

void CPUTest::FixedUpdate() {
    if (!isInit || IsEnd) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    // The product is truncated: 100 x 0.27 gives 27 copies a step.
    const int repeats = static_cast<int>(static_cast<float>(count) * point);
    for (int i = 0; i < repeats; ++i) {
        std::string text = Clean(input);
        // The lambda is mutable so that the text it owns can be moved into Replace rather than
        // copied.
        Submit([text = std::move(text)]() mutable { (void)Replace(std::move(text)); });
        (void)Variants::variantsCopy();
    }
    // Covers the cleaning and queueing on this thread; the replacements are not waited for and
    // count just as far as they slow it down.
    t = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    results.push_back(t);
    minLeadTime = std::min(minLeadTime, t);
    maxLeadTime = std::max(maxLeadTime, t);
    absLeadTime =
        std::accumulate(results.begin(), results.end(), 0.0f) / static_cast<float>(results.size());
    timer -= engine::Time::fixedDeltaTime();
    if (timer <= 0.0f) {
        isInit = false;
        EndTesting();
    }
}

void CPUTest::EndTesting() {
    StopPool();
    // A mean of 10 ms gives 80 and 50 ms gives 0; slower steps go negative.
    Result = 100.0f - 2.0f * absLeadTime;
    engine::Log::Info("CPUTest result: " + std::to_string(Result));
    CallEndTestingEvent(Result, this);
    t = s;
}

void CPUTest::OnDestroy() {
    isInit = false;
    StopPool();
}

void CPUTest::StartPool() {
    // Ends an earlier pool first, so a repeated Init does not add threads. No worker is alive
    // after it, so the flag needs no lock below.
    StopPool();
    stopping = false;
    // hardware_concurrency may return 0 when the number is unknown.
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < processors; ++i) {
        workers.emplace_back([this] {
            for (;;) {
                std::function<void()> task;
                {
                    std::unique_lock lock(mutex);
                    // The predicate is checked again after each wake-up, which covers spurious
                    // ones and work queued before the wait began.
                    wake.wait(lock, [this] { return stopping || !queue.empty(); });
                    if (stopping) {
                        return;
                    }
                    task = std::move(queue.front());
                    queue.pop_front();
                }
                // Runs outside the lock, so other workers and Submit are not held up meanwhile.
                task();
            }
        });
    }
}

void CPUTest::Submit(std::function<void()> task) {
    {
        std::lock_guard lock(mutex);
        // Four workers allow eight waiting tasks; the next is dropped, which bounds memory when
        // the workers fall behind.
        if (workers.empty() || queue.size() >= workers.size() * 2) {
            return;
        }
        queue.push_back(std::move(task));
    }
    wake.notify_one();
}

void CPUTest::StopPool() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so that a worker cannot miss it between testing the predicate and
        // going to sleep.
        stopping = true;
        queue.clear();
    }
    wake.notify_all();
    for (std::thread& worker : workers) {
        if (worker.joinable()) {
            worker.join();
        }
    }
    workers.clear();
}
