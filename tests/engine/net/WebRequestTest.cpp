/*
 * Tests web requests against a small server on the loopback interface, so no outside network is
 * needed. Fetcher starts a request inside a routine and records when and on which thread it
 * resumes, while LocalServer replies from its own thread or stays silent. A transfer ends on the
 * network thread, but its result is handed over at the start of a frame, so the tests first call
 * WaitForTransfer() and then Step(). The remaining tests check what is refused before anything is
 * sent: addresses, headers, time-outs and endpoint entries.
 */
#include "engine/net/WebRequest.h"
#include "engine/net/Endpoints.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <limits>
#include <memory>
#include <string>
#include <thread>

namespace {

using engine::WebRequest;
using engine::WebRequestResult;

// A listening socket on a free local port. Serve() answers one request with a fixed reply;
// without Serve() connections are taken by the kernel and never answered.
class LocalServer {
public:
    LocalServer() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing the address leaves the port at 0, which asks the kernel to pick a free one.
        // Tests running side by side therefore do not collide.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(socket_, 4);
        // Reads back the port that the kernel chose. It comes in network byte order and is
        // converted for use in Url().
        socklen_t length = sizeof(address);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~LocalServer() {
        // The thread still uses the listening socket, so it has to end before the socket is
        // closed.
        if (thread_.joinable()) {
            thread_.join();
        }
        ::close(socket_);
    }

    [[nodiscard]] std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // May be called once per server: assigning to a thread that is still joinable ends the
    // program. The reply is moved into the thread, so it does not depend on the caller's string.
    void Serve(std::string reply) {
        thread_ = std::thread([this, reply = std::move(reply)] {
            pollfd waiting{socket_, POLLIN, 0};
            // Waits at most 10 seconds for a client. If a test fails before it connects, the join
            // in the destructor still comes to an end.
            if (::poll(&waiting, 1, 10000) <= 0) {
                return;
            }
            const int client = ::accept(socket_, nullptr, nullptr);
            std::string request;
            char buffer[1024];
            // The headers can arrive in several pieces, so it reads until the blank line that ends
            // them. Closing with unread data could reset the connection and lose the reply.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
                if (got <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(got));
            }
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        });
    }

private:
    int socket_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Fetches its address in a routine, as the region check does.
class Fetcher : public engine::Component {
public:
    // Held by the component and not just by the routine, so a test can look at the request while
    // the routine is suspended.
    std::shared_ptr<WebRequest> request;
    bool resumed = false;
    std::thread::id resumedOn;

    // The address is taken by value because the routine outlives the call that starts it, and a
    // reference to the temporary from Url() would dangle.
    engine::Routine Fetch(std::string url, float timeout) {
        request = WebRequest::Get(std::move(url));
        request->SetTimeout(timeout);
        // Suspends here until the result is handed over. The lines after it show whether and where
        // the routine went on.
        co_await request->SendWebRequest();
        resumed = true;
        resumedOn = std::this_thread::get_id();
    }
};

class WebRequestTest : public testing_support::SceneFixture {
protected:
    // The base class is constructed before this member, so Create() can be used in the
    // initializer.
    Fetcher* fetcher = Create("Fetcher")->AddComponent<Fetcher>();
};

struct Reply {
    const char* text;
    WebRequestResult result;
    long code;
    const char* body;
};

class WebRequestReplyTest : public WebRequestTest, public testing::WithParamInterface<Reply> {};

TEST_P(WebRequestReplyTest, AnswerArrivesOnTheMainThreadAtAFrameStart) {
    LocalServer server;
    server.Serve(GetParam().text);
    fetcher->StartRoutine(fetcher->Fetch(server.Url("/ip"), 5.0f));
    // StartRoutine() runs the routine up to its first suspension, so the request already exists
    // here.
    ASSERT_FALSE(fetcher->request->isDone());
    // Blocks until the transfer has ended, which spares the test from guessing how many frames it
    // takes.
    fetcher->request->WaitForTransfer();
    // Finished on the network thread, but handed over only when a frame starts.
    EXPECT_FALSE(fetcher->request->isDone());
    Step();
    ASSERT_TRUE(fetcher->resumed);
    EXPECT_EQ(fetcher->resumedOn, std::this_thread::get_id());
    EXPECT_EQ(fetcher->request->result(), GetParam().result);
    EXPECT_EQ(fetcher->request->responseCode(), GetParam().code);
    EXPECT_EQ(fetcher->request->text(), GetParam().body);
    EXPECT_FALSE(fetcher->request->timedOut());
}

// The stated length of 21 matches the bytes of the JSON body. A 404 is still a complete answer, so
// it keeps its code and counts as a protocol error, not as a network error.
INSTANTIATE_TEST_SUITE_P(
    Replies, WebRequestReplyTest,
    testing::Values(Reply{"HTTP/1.1 200 OK\r\nContent-Length: 21\r\nConnection: close\r\n\r\n"
                          "{\"data\":{\"city\":\"x\"}}",
                          WebRequestResult::Success, 200, "{\"data\":{\"city\":\"x\"}}"},
                    Reply{
                        "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                        WebRequestResult::ProtocolError, 404, ""}));

TEST_F(WebRequestTest, SilentPortTimesOutAtTheLimitWithoutHoldingFrames) {
    // The kernel completes the connection by itself, so the request connects and then waits for an
    // answer that never comes.
    LocalServer server; // listens, never answers
    fetcher->StartRoutine(fetcher->Fetch(server.Url(), 0.3f));
    // These frames have to pass while the request is pending, and a blocking send would use up the
    // time limit here.
    Step(3);
    EXPECT_FALSE(fetcher->request->isDone());
    EXPECT_FALSE(fetcher->resumed);
    fetcher->request->WaitForTransfer();
    Step();
    ASSERT_TRUE(fetcher->resumed);
    EXPECT_TRUE(fetcher->request->timedOut());
    EXPECT_TRUE(fetcher->request->isNetworkError());
    EXPECT_EQ(fetcher->request->error(), "Request timeout");
    // The lower bound leaves 10 ms for rounding of the 0.3 s limit, the upper one is wide so that
    // a busy machine does not fail the test.
    EXPECT_GE(fetcher->request->elapsed(), 0.29);
    EXPECT_LT(fetcher->request->elapsed(), 5.0);
}

TEST_F(WebRequestTest, AddressesOtherThanHttpAreRefusedAtOnce) {
    // Besides other schemes, the list holds http addresses without a host or with a blank in it,
    // one without a scheme, and an empty one.
    const char* refused[] = {"file:///etc/passwd",
                             "ftp://example.com/",
                             "javascript:alert(1)",
                             "http://",
                             "http://a b/",
                             "example.com/path",
                             ""};
    for (const char* url : refused) {
        auto request = WebRequest::Get(url);
        (void)request->SendWebRequest();
        // Checked without a step: a refusal is final at once and does not wait for a frame start
        // as a real transfer does.
        EXPECT_TRUE(request->isDone()) << url;
        EXPECT_TRUE(request->isNetworkError()) << url;
        EXPECT_EQ(request->error(), "Only http and https addresses are allowed") << url;
    }
}

TEST_F(WebRequestTest, HeaderLinesCannotBeSmuggledOrCut) {
    using namespace std::string_literals;
    auto request = WebRequest::Get("http://127.0.0.1/");
    EXPECT_TRUE(request->SetRequestHeader("Accept", "application/json"));
    struct Header {
        std::string name;
        std::string value;
        const char* reason;
    };
    // The s suffix keeps the bytes after an embedded NUL, where a plain literal would be cut there
    // and the case would test nothing. Names with a colon, a blank or a NUL byte are expected to
    // give the same text as an empty name.
    const Header refused[] = {
        {"Accept", "x\r\nHost: evil", "the value holds a line break or a NUL byte"},
        {"Authorization", "Bearer secret\0tail"s, "the value holds a line break or a NUL byte"},
        {"Bad:Name", "x", "the name is empty"},
        {"Bad Name", "x", "the name is empty"},
        {"Na\0me"s, "x", "the name is empty"},
        {"", "x", "the name is empty"},
    };
    for (const Header& header : refused) {
        // Cleared for each case, so a message from the case before cannot satisfy the check.
        log().Clear();
        EXPECT_FALSE(request->SetRequestHeader(header.name, header.value)) << header.name;
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                                   "WebRequest: header refused: "s + header.reason))
            << header.name;
        EXPECT_FALSE(log().Contains("secret")) << "header values never reach the log";
    }
}

TEST_F(WebRequestTest, ATimeOutMustBeFiniteAndBounded) {
    auto request = WebRequest::Get("http://127.0.0.1/");
    for (const float refused :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN(), WebRequest::MaxTimeout * 1.5f, 1e30f}) {
        log().Clear();
        EXPECT_FALSE(request->SetTimeout(refused)) << refused;
        // A refused value leaves the earlier one in force. It is still the default here because
        // the loop with accepted values runs second.
        EXPECT_EQ(request->timeout(), WebRequest::DefaultTimeout);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                                   "WebRequest: time-out refused: it must be a finite number of "
                                   "seconds up to 3600"));
    }
    // The limit itself is accepted, and so are zero and negative values, which are stored
    // unchanged.
    for (const float taken : {0.25f, WebRequest::MaxTimeout, 0.0f, -1.0f}) {
        EXPECT_TRUE(request->SetTimeout(taken));
        EXPECT_EQ(request->timeout(), taken);
    }
}

TEST_F(WebRequestTest, EndpointsTakeOnlyHttpAddresses) {
    // The endpoints are static, so they are emptied at the start and again at the end to keep
    // tests apart.
    engine::Endpoints::Clear();
    EXPECT_TRUE(engine::Endpoints::LoadJson(
        R"({"ipLookup": "https://example.com/ip", "bad": "file:///x", "num": 3})"));
    // Loading succeeds although two of the three entries are unusable: a wrong scheme or a value
    // that is not a string drops that entry alone. An array at the top level, as in the last check
    // of this group, fails the whole load.
    EXPECT_EQ(engine::Endpoints::Find("ipLookup"), "https://example.com/ip");
    EXPECT_FALSE(engine::Endpoints::Find("bad").has_value());
    EXPECT_FALSE(engine::Endpoints::Find("num").has_value());
    EXPECT_FALSE(engine::Endpoints::LoadJson("[1]"));

    // A broken configuration is reported without the text around the fault.
    log().Clear();
    // The stray word after the value makes the text invalid JSON, while the host before it must
    // not show up in the log.
    EXPECT_FALSE(engine::Endpoints::LoadJson(R"({"ipLookup": "https://hidden.example/ip" oops})"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "Endpoints not loaded: the configuration is not valid JSON"));
    EXPECT_FALSE(log().Contains("hidden.example")) << "no host in the log";
    engine::Endpoints::Clear();
    EXPECT_FALSE(engine::Endpoints::Find("ipLookup").has_value());
}

} // namespace
