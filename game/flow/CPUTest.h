#pragma once

#include "game/flow/PerformanceTest.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The processor's time for a fixed text workload per physics step: Result = 100 - 2 x the
// mean milliseconds. Each step cleans the input text `count` x 0.27 times and hands each copy
// to a worker for a chain of pattern replacements, whose results are dropped.
class CPUTest : public PerformanceTest {
public:
    static constexpr float point = 0.27f;
    static constexpr float MaxLeadTime = 50.0f;

    CPUTest() = default;
    CPUTest(const CPUTest& other);
    ~CPUTest() override;

    void Init() override;
    void EndTesting() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The length left after the replacements.
    [[nodiscard]] static std::size_t Replace(std::string text);
    // The text without its ">" lines and line breaks.
    [[nodiscard]] static std::string Clean(const std::string& text);

    // The embedded input, read once when the test starts.
    std::string InputPath = "Data/CpuTestInput";
    float s = 0.0f;
    int count = 100;
    float time = 0.0f;
    float t = 0.0f;
    float absLeadTime = 0.0f;
    float minLeadTime = 10000.0f;
    float maxLeadTime = 0.0f;
    bool isInit = false;
    float timer = 0.0f;
    std::vector<float> results;

private:
    // A pool of one worker per processor; a full queue takes no more work, and stopping drops
    // what is queued and waits for the running tasks.
    void StartPool();
    void StopPool();
    void Submit(std::function<void()> task);

    std::string input;
    std::vector<std::thread> workers;
    std::deque<std::function<void()>> queue;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
};
