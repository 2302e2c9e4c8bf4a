#pragma once

#include "engine/net/WebRequest.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class World;

// The network thread of one world: runs the transfers of WebRequest with libcurl and hands
// the results back at the next frame start. The queues between the two threads are guarded
// by one mutex; the curl handles belong to the network thread alone.
class HttpClient {
public:
    // Before everything else in the frame-start phase.
    static constexpr int DeliverOrder = -2000;

    struct Job {
        std::uint64_t id = 0;
        std::string url;
        long timeoutMs = 0;
        std::vector<std::string> headers;
    };

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The world's client, installing its hand-over on first use.
    [[nodiscard]] static HttpClient& Of(World& world);

    // Main thread.
    std::uint64_t Submit(const std::shared_ptr<WebRequest>& owner, Job job);
    void Abort(std::uint64_t id);
    void Deliver();
    // Any thread: blocks until the transfer has finished on the network thread.
    void WaitFor(std::uint64_t id) const;

private:
    struct Finished {
        std::uint64_t id = 0;
        WebRequest::Outcome outcome;
    };
    struct Transfer;
    // The library's multi handle, typed void here to keep its header out of this one.
    struct MultiCleanup {
        void operator()(void* multi) const;
    };

    void Run();

    mutable std::mutex mutex_;
    mutable std::condition_variable finishedSignal_;
    std::deque<Job> pending_;
    std::vector<std::uint64_t> aborts_;
    std::vector<Finished> finished_;
    std::unordered_set<std::uint64_t> running_; // submitted and not finished
    bool stop_ = false;

    // Main thread only.
    std::unordered_map<std::uint64_t, std::weak_ptr<WebRequest>> owners_;
    std::uint64_t nextId_ = 1;
    bool installed_ = false;

    std::unique_ptr<void, MultiCleanup> multi_; // a CURLM*
    std::thread worker_;
};

} // namespace engine
