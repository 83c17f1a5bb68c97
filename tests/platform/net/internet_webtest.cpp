#include "platform/net/Internet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/HttpServer.h"

namespace {

using testsupport::HttpAnswer;

// A session that records the status codes and contexts its callback sees.
class RecordingSession : public net::CInternetSession {
public:
    RecordingSession() : net::CInternetSession(nullptr, 500) { EnableStatusCallback(); }
    void OnStatusCallback(std::uintptr_t context, std::uint32_t status, const void*,
                          std::uint32_t) override {
        events.emplace_back(context, status);
    }
    std::vector<std::pair<std::uintptr_t, std::uint32_t>> events;
};

class InternetTest : public ::testing::Test {
protected:
    std::unique_ptr<net::CHttpFile> Get(net::CInternetSession& session, int port,
                                        const std::string& object) {
        m_connection = session.GetHttpConnection("127.0.0.1", 0, static_cast<unsigned short>(port));
        auto file = m_connection->OpenRequest("GET", object, nullptr, 600, nullptr, nullptr,
                                              net::INTERNET_FLAG_RELOAD);
        EXPECT_TRUE(file);
        return file;
    }
    static std::string ReadAll(net::CHttpFile& file, std::size_t count) {
        std::string body(count, '\0');
        body.resize(file.Read(body.data(), count));
        return body;
    }

    testsupport::HttpServer server;
    std::unique_ptr<net::CHttpConnection> m_connection;
};

TEST_F(InternetTest, AnswersStatusHeadersAndBody) {
    server.Answer("/database/JEX/a.aspx?X=1&Y=2", {200, "text/plain", std::string("ab\0cd", 5)});
    RecordingSession session;
    auto file = Get(session, server.port(), "database/JEX/a.aspx?X=1&Y=2");
    ASSERT_TRUE(file->SendRequest());

    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/database/JEX/a.aspx?X=1&Y=2"});
    EXPECT_EQ(server.LastHeaders().count("Cache-Control"), 1u);   // a reload asks for a fresh answer
    std::uint32_t status = 0;
    ASSERT_TRUE(file->QueryInfoStatusCode(status));
    EXPECT_EQ(status, 200u);
    std::string value;
    ASSERT_TRUE(file->QueryInfo(net::HTTP_QUERY_CONTENT_TYPE, value));
    EXPECT_EQ(value, "text/plain");
    ASSERT_TRUE(file->QueryInfo(net::HTTP_QUERY_CONTENT_LENGTH, value));
    EXPECT_EQ(value, "5");
    ASSERT_TRUE(file->QueryInfo(net::HTTP_QUERY_RAW_HEADERS_CRLF, value));
    EXPECT_EQ(value.rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_NE(value.find("\r\nContent-Length: 5\r\n"), std::string::npos);
    EXPECT_EQ(value.substr(value.size() - 4), "\r\n\r\n");

    EXPECT_EQ(ReadAll(*file, 3), std::string("ab\0", 3));
    EXPECT_EQ(ReadAll(*file, 10), "cd");   // a read goes on where the last one ended

    // The steps a transfer reports, all with the request's context.
    std::vector<std::uint32_t> codes;
    for (const auto& [context, code] : session.events) {
        if (code != net::INTERNET_STATUS_CLOSING_CONNECTION &&
            code != net::INTERNET_STATUS_CONNECTION_CLOSED) {
            EXPECT_EQ(context, 600u);
            codes.push_back(code);
        }
    }
    const std::vector<std::uint32_t> expected{
        net::INTERNET_STATUS_NAME_RESOLVED,       net::INTERNET_STATUS_CONNECTING_TO_SERVER,
        net::INTERNET_STATUS_CONNECTED_TO_SERVER, net::INTERNET_STATUS_SENDING_REQUEST,
        net::INTERNET_STATUS_REQUEST_SENT,        net::INTERNET_STATUS_RECEIVING_RESPONSE,
        net::INTERNET_STATUS_RESPONSE_RECEIVED};
    std::vector<std::uint32_t> tail(codes.end() - std::min(codes.size(), expected.size()), codes.end());
    EXPECT_EQ(tail, expected);
}

TEST_F(InternetTest, ConnectionServesLaterRequests) {
    server.Answer("/one", {200, "text/plain", "1"});
    server.Answer("/two", {200, "text/plain", "22"});
    RecordingSession session;
    auto first = Get(session, server.port(), "/one");
    ASSERT_TRUE(first->SendRequest());
    auto second = m_connection->OpenRequest("GET", "two", nullptr, 600);
    ASSERT_TRUE(second->SendRequest());
    EXPECT_EQ(ReadAll(*first, 5), "1");
    EXPECT_EQ(ReadAll(*second, 5), "22");
}

TEST_F(InternetTest, RedirectIsNotFollowed) {
    server.Answer("/moved", {301, "text/html", "gone", false, {{"Location", "/elsewhere"}}});
    server.Answer("/elsewhere", {200, "text/plain", "here"});
    net::CInternetSession session;
    auto file = Get(session, server.port(), "moved");
    ASSERT_TRUE(file->SendRequest());
    std::uint32_t status = 0;
    ASSERT_TRUE(file->QueryInfoStatusCode(status));
    EXPECT_EQ(status, 301u);
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/moved"});
}

TEST_F(InternetTest, MissingHeadersAreReportedAsSuch) {
    server.Answer("/bare", {200, "", "xyz", true});
    net::CInternetSession session;
    auto file = Get(session, server.port(), "bare");
    ASSERT_TRUE(file->SendRequest());
    std::string value;
    EXPECT_FALSE(file->QueryInfo(net::HTTP_QUERY_CONTENT_LENGTH, value));
    EXPECT_EQ(ReadAll(*file, 10), "xyz");
}

TEST_F(InternetTest, BodyShorterThanItsLengthIsReadShort) {
    testsupport::RawServer raw(
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100\r\n\r\nabc");
    net::CInternetSession session;
    auto file = Get(session, raw.port(), "short");
    ASSERT_TRUE(file->SendRequest());
    std::string value;
    ASSERT_TRUE(file->QueryInfo(net::HTTP_QUERY_CONTENT_LENGTH, value));
    EXPECT_EQ(value, "100");
    EXPECT_EQ(ReadAll(*file, 100), "abc");
}

TEST_F(InternetTest, TransportFailuresCarryTheirNumber) {
    net::CInternetSession session;
    auto closed = Get(session, testsupport::ClosedPort(), "x");
    try {
        closed->SendRequest();
        FAIL() << "no exception";
    } catch (const net::CInternetException& e) {
        EXPECT_EQ(e.GetErrorCode(), net::ERROR_INTERNET_CANNOT_CONNECT);
        EXPECT_STRNE(e.what(), "");
    }

    testsupport::RawServer silent("", true);
    session.SetOption(net::INTERNET_OPTION_RECEIVE_TIMEOUT, 1000);
    auto stalled = Get(session, silent.port(), "x");
    const auto start = std::chrono::steady_clock::now();
    try {
        stalled->SendRequest();
        FAIL() << "no exception";
    } catch (const net::CInternetException& e) {
        EXPECT_EQ(e.GetErrorCode(), net::ERROR_INTERNET_TIMEOUT);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    testsupport::RawServer garbage("this is no HTTP\r\n\r\n");
    auto odd = Get(session, garbage.port(), "x");
    try {
        odd->SendRequest();
        FAIL() << "no exception";
    } catch (const net::CInternetException& e) {
        EXPECT_EQ(e.GetErrorCode(), net::ERROR_INTERNET_INTERNAL_ERROR);
    }
}

// The receive timeout runs from the last byte that came in: a server that stops halfway through
// the body is given up one timeout after it stopped, one that keeps sending slowly is not.
TEST_F(InternetTest, ReceiveTimeoutCountsFromTheLastByte) {
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;
    net::CInternetSession session;
    session.SetOption(net::INTERNET_OPTION_RECEIVE_TIMEOUT, 1000);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: ";

    testsupport::RawServer stalling(head + "200\r\n\r\n" + std::string(100, 'h'), true);
    auto stalled = Get(session, stalling.port(), "x");
    auto start = steady_clock::now();
    ASSERT_TRUE(stalled->SendRequest());
    const auto took = steady_clock::now() - start;
    EXPECT_GE(took, milliseconds(900));
    EXPECT_LT(took, milliseconds(2000));
    EXPECT_EQ(ReadAll(*stalled, 100), std::string(100, 'h'));
    char rest[100];
    try {
        stalled->Read(rest, sizeof rest);
        FAIL() << "no exception";
    } catch (const net::CInternetException& e) {
        EXPECT_EQ(e.GetErrorCode(), net::ERROR_INTERNET_TIMEOUT);
        EXPECT_STREQ(e.what(), "Nothing received for 1000 milliseconds");
    }

    testsupport::RawServer trickling({head + "6\r\n\r\n", "a", "b", "c", "d", "e", "f"}, milliseconds(400));
    auto slow = Get(session, trickling.port(), "x");
    start = steady_clock::now();
    ASSERT_TRUE(slow->SendRequest());
    EXPECT_GE(steady_clock::now() - start, milliseconds(1900));
    EXPECT_EQ(ReadAll(*slow, 6), "abcdef");
}

TEST_F(InternetTest, ClosedFileSendsNothing) {
    net::CInternetSession session;
    auto file = Get(session, server.port(), "x");
    file->Close();
    EXPECT_FALSE(file->SendRequest());
    EXPECT_TRUE(server.Targets().empty());
    EXPECT_FALSE(m_connection->OpenRequest("POST", "x"));
}

}  // namespace
