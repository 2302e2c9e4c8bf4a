/*
 * Runs HTTP transfers on one worker thread through curl's multi interface and completes requests
 * on the thread that calls Deliver. Submit queues a job and wakes the worker; Run starts it,
 * drives it and files the outcome; Deliver, hooked to the start of the frame by Of, matches
 * outcomes to their owners. The queues, the set of running ids and the stop flag are shared under
 * mutex_. owners_ and nextId_ are used without it, so Submit, Abort and Deliver belong on one
 * thread.
 */
#include "engine/net/HttpClient.h"

#include "engine/scene/World.h"

#include <curl/curl.h>

#include <chrono>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {

// Curl's global set-up must not run twice at once, so clients created on different threads share
// this flag.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

void HttpClient::MultiCleanup::operator()(void* multi) const {
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

// One transfer on the network thread. Owns its handle and header list; it is removed from
// the multi handle before it is destroyed.
struct HttpClient::Transfer {
    std::uint64_t id = 0;
    std::unique_ptr<CURL, EasyCleanup> easy;
    std::unique_ptr<curl_slist, ListCleanup> headers;
    std::string body;
    // Curl reports any short write as the same error; this tells the size limit apart from other
    // causes.
    bool tooLarge = false;
    std::chrono::steady_clock::time_point start;

    Transfer() = default;
    // Curl holds this object's address as its write target, so it must not be copied or moved.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // False when the library ran out of memory.
    bool AddHeader(const std::string& line) {
        curl_slist* list = curl_slist_append(headers.get(), line.c_str());
        if (list == nullptr) {
            return false; // the old list is still whole and still owned
        }
        (void)headers.release();
        // Appending to a non-empty list returns the same head. Without the release above, reset
        // would free the very list it is taking over.
        headers.reset(list);
        return true;
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Checked before the append, so the body never grows past the limit.
        if (transfer->body.size() + bytes > WebRequest::MaxBodyBytes) {
            transfer->tooLarge = true;
            return 0; // makes curl stop with a write error
        }
        transfer->body.append(data, bytes);
        return bytes;
    }
};

HttpClient::HttpClient() {
    GlobalInit();
    multi_.reset(curl_multi_init());
    if (!multi_) {
        throw std::runtime_error("HttpClient: the network library could not start");
    }
    // Started last, because Run uses multi_ at once and a throw above must leave no thread to
    // join.
    worker_ = std::thread([this] { Run(); });
}

// The worker is joined before the members are destroyed, so the multi handle is freed only after
// Run has detached its transfers.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Cuts the worker's poll short instead of waiting out its timeout.
    curl_multi_wakeup(multi_.get());
    worker_.join();
}

HttpClient& HttpClient::Of(World& world) {
    HttpClient& client = world.Service<HttpClient>();
    // Hooks up delivery once per client. The system keeps a reference to the client, which must
    // therefore outlive it.
    if (!client.installed_) {
        client.installed_ = true;
        world.AddSystem(FramePhase::FrameStart, DeliverOrder, [&client] { client.Deliver(); });
    }
    return client;
}

std::uint64_t HttpClient::Submit(const std::shared_ptr<WebRequest>& owner, Job job) {
    job.id = nextId_++;
    owners_[job.id] = owner;
    const std::uint64_t id = job.id;
    {
        std::lock_guard lock(mutex_);
        // Marked as running before the worker can see the job, so a WaitFor right after Submit
        // really waits.
        running_.insert(id);
        pending_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_.get());
    return id;
}

void HttpClient::Abort(std::uint64_t id) {
    // Forgetting the owner makes Deliver drop the outcome, even one that is already filed. The
    // worker still finishes the id, which releases WaitFor; an id that is already done matches no
    // transfer and is ignored.
    owners_.erase(id);
    {
        std::lock_guard lock(mutex_);
        aborts_.push_back(id);
    }
    curl_multi_wakeup(multi_.get());
}

void HttpClient::Deliver() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        // The swap keeps the lock short, and Complete then runs without it, so it may call Submit
        // or Abort, which both take mutex_.
        finished.swap(finished_);
    }
    for (Finished& done : finished) {
        auto it = owners_.find(done.id);
        if (it == owners_.end()) {
            continue; // aborted
        }
        // The owner is held weakly: a request that is gone is skipped, and a live one is kept
        // alive through Complete.
        std::shared_ptr<WebRequest> owner = it->second.lock();
        // Erased before Complete, which may submit again and change this map.
        owners_.erase(it);
        if (owner) {
            owner->Complete(std::move(done.outcome));
        }
    }
}

// Blocks until the worker has dropped the id; an unknown or finished id returns at once. The
// outcome then still waits for Deliver.
void HttpClient::WaitFor(std::uint64_t id) const {
    std::unique_lock lock(mutex_);
    finishedSignal_.wait(lock, [&] { return running_.count(id) == 0; });
}

void HttpClient::Run() {
    // Belongs to the worker alone and needs no lock. The pointers keep each Transfer at a fixed
    // address when the map grows.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
    CURLM* multi = multi_.get();
    // Each started or failed job ends here, and its handle must already be out of the multi
    // handle, since the transfer is destroyed on return. The id is dropped and the outcome filed
    // under one lock, so a released waiter finds the outcome ready for Deliver.
    auto finish = [&](std::unique_ptr<Transfer> transfer, WebRequest::Outcome outcome) {
        outcome.elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - transfer->start)
                .count();
        std::lock_guard lock(mutex_);
        running_.erase(transfer->id);
        finished_.push_back({transfer->id, std::move(outcome)});
        finishedSignal_.notify_all();
    };

    for (;;) {
        std::deque<Job> jobs;
        std::vector<std::uint64_t> aborts;
        {
            std::lock_guard lock(mutex_);
            if (stop_) {
                break;
            }
            // Both queues are taken under one lock and jobs are started before aborts are handled,
            // so a request submitted and aborted in the same round is still found.
            jobs.swap(pending_);
            aborts.swap(aborts_);
        }
        for (Job& job : jobs) {
            auto transfer = std::make_unique<Transfer>();
            transfer->id = job.id;
            // Elapsed time counts from here, not from Submit.
            transfer->start = std::chrono::steady_clock::now();
            transfer->easy.reset(curl_easy_init());
            bool ready = transfer->easy != nullptr;
            for (const std::string& header : job.headers) {
                ready = ready && transfer->AddHeader(header);
            }
            // A job that cannot start must still go through finish, or WaitFor would block on its
            // id.
            if (!ready) {
                WebRequest::Outcome outcome;
                outcome.error = "Out of memory";
                finish(std::move(transfer), std::move(outcome));
                continue;
            }
            CURL* easy = transfer->easy.get();
            curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
            // Keeps curl from using signals for timeouts, which do not work well with threads.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            // Redirects may not leave http and https either.
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.timeoutMs);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job.timeoutMs);
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "RobotCity");
            // Curl keeps this pointer rather than a copy, which is why the Transfer owns the list.
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers.get());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
            if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
                WebRequest::Outcome outcome;
                outcome.error = "The transfer could not be started";
                finish(std::move(transfer), std::move(outcome));
                continue;
            }
            transfers.emplace(easy, std::move(transfer));
        }
        for (std::uint64_t id : aborts) {
            for (auto it = transfers.begin(); it != transfers.end(); ++it) {
                if (it->second->id == id) {
                    curl_multi_remove_handle(multi, it->first);
                    std::unique_ptr<Transfer> transfer = std::move(it->second);
                    transfers.erase(it);
                    WebRequest::Outcome outcome;
                    outcome.error = "Request aborted";
                    finish(std::move(transfer), std::move(outcome));
                    // The iterator is invalid after the erase, so the loop must end here.
                    break;
                }
            }
        }

        int active = 0;
        // Does what can be done without blocking; finished transfers are then read as messages.
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            // Copied out first, because the message does not survive the removal of its handle.
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, easy);
            auto it = transfers.find(easy);
            if (it == transfers.end()) {
                continue;
            }
            std::unique_ptr<Transfer> transfer = std::move(it->second);
            transfers.erase(it);

            WebRequest::Outcome outcome;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            outcome.responseCode = status;
            if (code == CURLE_OK) {
                // To curl a 404 is a completed transfer, so the status is checked here. The body
                // is passed on in both cases.
                if (status >= 400) {
                    outcome.result = WebRequestResult::ProtocolError;
                    outcome.error = "HTTP/1.1 " + std::to_string(status);
                } else {
                    outcome.result = WebRequestResult::Success;
                }
                outcome.text = std::move(transfer->body);
            } else if (transfer->tooLarge) {
                outcome.result = WebRequestResult::DataProcessingError;
                outcome.error = "Response too large";
            } else if (code == CURLE_OPERATION_TIMEDOUT) {
                outcome.timedOut = true;
                outcome.error = "Request timeout";
            } else {
                // The library's generic text: it names no host or address.
                outcome.error = curl_easy_strerror(code);
            }
            finish(std::move(transfer), std::move(outcome));
        }
        // Sleeps until there is socket activity, a wakeup from Submit, Abort or the destructor, or
        // 100 milliseconds have passed.
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }

    // Handles must leave the multi handle before the map destroys them.
    for (auto& [easy, transfer] : transfers) {
        curl_multi_remove_handle(multi, easy);
    }
    std::lock_guard lock(mutex_);
    // Releases any thread still in WaitFor. Requests cut off by the shutdown file no outcome.
    running_.clear();
    finishedSignal_.notify_all();
}

} // namespace engine
