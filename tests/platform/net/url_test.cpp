#include "platform/net/Internet.h"

#include <gtest/gtest.h>

namespace {

using net::ServiceType;

struct UrlCase {
    const char* url;
    ServiceType type;
    const char* server;
    unsigned short port;
    const char* object;
};

TEST(ParseUrl, SplitsKnownSchemes) {
    const UrlCase cases[] = {
        {"http://quarv.example/", ServiceType::Http, "quarv.example", 80, "/"},
        {"http://quarv.example", ServiceType::Http, "quarv.example", 80, "/"},
        {"HTTPS://quarv.example/svc/", ServiceType::Https, "quarv.example", 443, "/svc/"},
        {"http://127.0.0.1:8080/a/b?x=1", ServiceType::Http, "127.0.0.1", 8080, "/a/b?x=1"},
        {"http://user:secret@host:81/p", ServiceType::Http, "host", 81, "/p"},
        {"http://[::1]:9000/", ServiceType::Http, "[::1]", 9000, "/"},
        {"http://host?q=1", ServiceType::Http, "host", 80, "/?q=1"},
    };
    for (const auto& c : cases) {
        ServiceType type;
        std::string server, object;
        unsigned short port = 0;
        ASSERT_TRUE(net::AfxParseURL(c.url, type, server, object, port)) << c.url;
        EXPECT_EQ(type, c.type) << c.url;
        EXPECT_EQ(server, c.server) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
        EXPECT_EQ(object, c.object) << c.url;
    }
}

TEST(ParseUrl, RefusesWhatNamesNoKnownServiceOrServer) {
    for (const char* url : {"", "quarv.example/svc/", "ftp://quarv.example/", "file:///tmp/x",
                            "http://", "http:///path", "http://host:0/", "http://host:70000/",
                            "http://host:8o/", "http://host:/"}) {
        ServiceType type;
        std::string server, object;
        unsigned short port = 0;
        EXPECT_FALSE(net::AfxParseURL(url, type, server, object, port)) << url;
    }
}

TEST(InternetException, MessageIsCutToTheBuffer) {
    const net::CInternetException e(12004, "abcdef");
    char buffer[4];
    EXPECT_TRUE(e.GetErrorMessage(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "abc");
    EXPECT_FALSE(net::CInternetException(12004, "").GetErrorMessage(buffer, sizeof buffer));
}

}  // namespace
