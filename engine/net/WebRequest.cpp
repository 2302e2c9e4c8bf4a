/*
 * Carries one HTTP GET from set-up to result on the main thread. Time-out and headers gather in
 * the request until SendWebRequest checks the address, packs them into a job and submits it to the
 * world's HttpClient; Complete stores the outcome. Refusals and Abort go through Complete too, so
 * a waiting routine sees the same ending, isDone turning true. sent_ is never cleared, so one
 * object serves one transfer.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/net/Endpoints.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

bool WebRequestAwaiter::await_ready() const noexcept {
    // A null request counts as ready, so co_await does not suspend and the unguarded isDone call
    // in await_suspend is not reached.
    return !request || request->isDone();
}

void WebRequestAwaiter::await_suspend(Routine::Handle handle) const noexcept {
    detail::BeginWait(handle.promise().wait, detail::WaitKind::Until);
    // The lambda holds its own shared_ptr, so the request outlives the wait even if the caller
    // lets go of it.
    handle.promise().wait.ready = [request = request] { return request->isDone(); };
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(std::move(url));
}

bool WebRequest::SetTimeout(float seconds) {
    if (!std::isfinite(seconds) || seconds > MaxTimeout) {
        Log::Error("WebRequest: time-out refused: it must be a finite number of seconds up to " +
                   std::to_string(static_cast<int>(MaxTimeout)));
        return false;
    }
    timeout_ = seconds;
    return true;
}

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    // A NUL would end the line early in the library: the header sent would not be the one set.
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL as a third character; a plain C string would end before it.
    const std::string_view breaks = "\r\n\0"sv;
    const char* refusal = nullptr;
    if (sent_) {
        refusal = "the request was already sent";
    } else if (name.empty() || name.find_first_of(breaks) != std::string_view::npos ||
               name.find_first_of(": \t") != std::string_view::npos) {
        refusal = "the name is empty or holds a colon, white space, a line break or a NUL byte";
    } else if (value.find_first_of(breaks) != std::string_view::npos) {
        refusal = "the value holds a line break or a NUL byte";
    }
    if (refusal != nullptr) {
        // Neither name nor value is logged: headers may carry credentials.
        Log::Error(std::string("WebRequest: header refused: ") + refusal);
        return false;
    }
    headers_.emplace_back(std::string(name), std::string(value));
    return true;
}

WebRequestAwaiter WebRequest::SendWebRequest() {
    if (sent_) {
        return {shared_from_this()};
    }
    // Set before any Complete call, because isDone also needs sent_: a request refused below is
    // done at once and co_await goes straight on.
    sent_ = true;
    if (!Endpoints::IsAllowedUrl(url_)) {
        Outcome refused;
        refused.error = "Only http and https addresses are allowed";
        Complete(std::move(refused));
        return {shared_from_this()};
    }
    World* world = World::TryCurrent();
    if (world == nullptr) {
        Outcome refused;
        refused.error = "No running world";
        Complete(std::move(refused));
        return {shared_from_this()};
    }
    HttpClient::Job job;
    job.url = url_;
    // SetTimeout keeps the time-out finite and at most MaxTimeout, so this fits a long.
    const double seconds = timeout_ > 0.0f ? timeout_ : DefaultTimeout;
    // 2.5 seconds become 2500 ms; 0.0001 seconds round to 0 and are raised to 1.
    job.timeoutMs = std::max(1L, std::lround(seconds * 1000.0));
    for (const auto& [name, value] : headers_) {
        job.headers.push_back(name + ": " + value);
    }
    transferId_ = HttpClient::Of(*world).Submit(shared_from_this(), std::move(job));
    return {shared_from_this()};
}

void WebRequest::Abort() {
    if (isDone() || !sent_) {
        return;
    }
    if (World* world = World::TryCurrent()) {
        HttpClient::Of(*world).Abort(transferId_);
    }
    // Reached without a world as well, so a routine waiting on the request is still released.
    Outcome aborted;
    aborted.error = "Request aborted";
    Complete(std::move(aborted));
}

void WebRequest::WaitForTransfer() const {
    // Transfer ids start at 1, so 0 means that nothing was submitted, as after a refused address.
    if (transferId_ == 0 || isDone()) {
        return;
    }
    if (World* world = World::TryCurrent()) {
        world->Service<HttpClient>().WaitFor(transferId_);
    }
}

void WebRequest::Complete(Outcome outcome) {
    result_ = outcome.result;
    responseCode_ = outcome.responseCode;
    timedOut_ = outcome.timedOut;
    error_ = std::move(outcome.error);
    text_ = std::move(outcome.text);
    elapsed_ = outcome.elapsed;
}

} // namespace engine
