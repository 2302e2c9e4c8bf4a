#include "engine/net/WebRequest.h"

#include "engine/net/Endpoints.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool WebRequestAwaiter::await_ready() const noexcept {
    return !request || request->isDone();
}

void WebRequestAwaiter::await_suspend(Routine::Handle handle) const noexcept {
    detail::BeginWait(handle.promise().wait, detail::WaitKind::Until);
    handle.promise().wait.ready = [request = request] { return request->isDone(); };
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(std::move(url));
}

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    auto clean = [](std::string_view text) {
        return text.find_first_of("\r\n") == std::string_view::npos;
    };
    if (name.empty() || !clean(name) || !clean(value) || name.find(':') != std::string_view::npos ||
        sent_) {
        return false;
    }
    headers_.emplace_back(std::string(name), std::string(value));
    return true;
}

WebRequestAwaiter WebRequest::SendWebRequest() {
    if (sent_) {
        return {shared_from_this()};
    }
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
    const float seconds = timeout_ > 0.0f ? timeout_ : DefaultTimeout;
    job.timeoutMs = std::max(1L, static_cast<long>(std::lround(seconds * 1000.0f)));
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
    Outcome aborted;
    aborted.error = "Request aborted";
    Complete(std::move(aborted));
}

void WebRequest::WaitForTransfer() const {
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
