#pragma once

#include "engine/time/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class WebRequestResult {
    InProgress,
    Success,
    ConnectionError,     // no answer: refused, unreachable, timed out, refused address
    ProtocolError,       // an answer with an HTTP error status
    DataProcessingError, // an answer that could not be taken (too large)
};

class WebRequest;

// co_await request->SendWebRequest() in a routine resumes once the result is in.
struct WebRequestAwaiter {
    std::shared_ptr<WebRequest> request;
    [[nodiscard]] bool await_ready() const noexcept;
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// An HTTP GET run off the main thread. The transfer runs on the world's network thread; its
// result is handed over at a frame start, on the main thread, so every field below changes
// only there. Only http and https addresses are taken; the address comes from configuration
// (Endpoints), never from game data. Main thread only.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    // Bodies beyond this are refused rather than held in memory.
    static constexpr std::size_t MaxBodyBytes = 8u << 20;
    static constexpr float DefaultTimeout = 30.0f;
    static constexpr float MaxTimeout = 3600.0f;

    [[nodiscard]] static std::shared_ptr<WebRequest> Get(std::string url);

    [[nodiscard]] const std::string& url() const { return url_; }
    // Seconds for the whole transfer; 0 or less means the default. NaN, the infinities and
    // values above MaxTimeout are refused (logged, false) and the time-out stays as it was.
    [[nodiscard]] float timeout() const { return timeout_; }
    bool SetTimeout(float seconds);
    // A header line. Names and values with line breaks or NUL bytes, names with a colon or
    // white space, and headers after the request was sent are refused (logged, false).
    bool SetRequestHeader(std::string_view name, std::string_view value);

    // Starts the transfer (once); the awaiter resumes a routine when the result is in.
    WebRequestAwaiter SendWebRequest();
    // Drops the transfer; the request completes as a connection error "Request aborted".
    void Abort();

    [[nodiscard]] bool isDone() const { return result_ != WebRequestResult::InProgress && sent_; }
    [[nodiscard]] WebRequestResult result() const { return result_; }
    [[nodiscard]] bool isNetworkError() const {
        return result_ == WebRequestResult::ConnectionError;
    }
    [[nodiscard]] bool isHttpError() const { return result_ == WebRequestResult::ProtocolError; }
    [[nodiscard]] bool timedOut() const { return timedOut_; }
    // 0 until an answer came.
    [[nodiscard]] long responseCode() const { return responseCode_; }
    // Empty on success.
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] const std::string& text() const { return text_; }
    // Seconds the transfer took, as the network thread measured it.
    [[nodiscard]] double elapsed() const { return elapsed_; }

    // Blocks until the network thread has finished the transfer (not yet handed over).
    // For tests and shutdown paths: frames never wait on the network.
    void WaitForTransfer() const;

    struct Outcome {
        WebRequestResult result = WebRequestResult::ConnectionError;
        long responseCode = 0;
        bool timedOut = false;
        std::string error;
        std::string text;
        double elapsed = 0.0;
    };
    // The hand-over, called by the network service on the main thread.
    void Complete(Outcome outcome);

    explicit WebRequest(std::string url);

private:
    std::string url_;
    float timeout_ = DefaultTimeout;
    std::vector<std::pair<std::string, std::string>> headers_;
    bool sent_ = false;
    std::uint64_t transferId_ = 0;
    WebRequestResult result_ = WebRequestResult::InProgress;
    long responseCode_ = 0;
    bool timedOut_ = false;
    std::string error_;
    std::string text_;
    double elapsed_ = 0.0;
};

} // namespace engine
