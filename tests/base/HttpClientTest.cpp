/*
 * Exercises HttpClient's get and put against a LocalHttpServer that serves, redirects or delays
 * fixed paths and records each request. A failure that brings no HTTP answer comes back as status
 * 0 with error text. An HTTP error status such as 404 comes back with an empty error.
 */
#include "foundation/HttpClient.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace mirava {
namespace {

using test::LocalHttpServer;

TEST(HttpClientTest, AnswerWithBodyAndTheProgramsName) {
    LocalHttpServer server;
    server.serve("/kurlar/today.xml", 200, "<Tarih_Date/>", "text/xml");
    const HttpResponse response = HttpClient().get(server.baseUrl() + "/kurlar/today.xml", 5000);
    EXPECT_TRUE(response.ok());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "<Tarih_Date/>");
    EXPECT_TRUE(response.error.isEmpty());
    EXPECT_EQ(server.requestedPaths(), QStringList({"/kurlar/today.xml"}));
    // Header names recorded by the server are looked up in lower case, here and for x-code below.
    EXPECT_EQ(server.lastRequestHeaders().value("user-agent"), "Mirava SPA");
}

TEST(HttpClientTest, MissingPageGivesItsStatus) {
    LocalHttpServer server;
    const HttpResponse response = HttpClient().get(server.baseUrl() + "/kurlar/202612/13122026.xml", 5000);
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.status, 404);
    EXPECT_TRUE(response.error.isEmpty());
}

TEST(HttpClientTest, RedirectsAreFollowedAFewTimes) {
    LocalHttpServer server;
    server.redirect("/today.xml", server.baseUrl() + "/202612/16122026.xml");
    server.serve("/202612/16122026.xml", 200, "rates");
    const HttpResponse followed = HttpClient().get(server.baseUrl() + "/today.xml", 5000);
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "rates");
    EXPECT_EQ(server.requestedPaths(), QStringList({"/today.xml", "/202612/16122026.xml"}));

    // The path redirects to itself. The client gives up after five redirects, so /loop is
    // requested six times and the result is status 0 with error text, not the last 302.
    server.redirect("/loop", server.baseUrl() + "/loop");
    const HttpResponse endless = HttpClient().get(server.baseUrl() + "/loop", 5000);
    EXPECT_EQ(endless.status, 0);
    EXPECT_FALSE(endless.error.isEmpty());
    EXPECT_EQ(server.requestedPaths().count("/loop"), 6); // the first request and five redirects
}

TEST(HttpClientTest, RefusedConnectionGivesNoStatusAndCurlsText) {
    // A socket bound but not listening refuses connections for as long as it is held.
    const int bound = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(bound, 0);
    // With the port left at zero, bind picks a free loopback port and getsockname reads it back.
    // The socket is closed only after the request, so that port keeps refusing connections.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ASSERT_EQ(::bind(bound, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::getsockname(bound, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const HttpResponse response =
        HttpClient().get(QStringLiteral("http://127.0.0.1:%1/today.xml").arg(ntohs(address.sin_port)), 5000);
    ::close(bound);
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.isEmpty());
}

TEST(HttpClientTest, SlowAnswerEndsAtTheTimeOutWithoutTheHalfReadAnswer) {
    LocalHttpServer server;
    // The status line and headers arrive at once; the body would come only after a minute.
    server.serve("/slow.xml", 200, "late", "text/xml", std::chrono::minutes(1));
    // A steady clock shows that the 300 limit ended the request long before the server's
    // one-minute delay in sending the body.
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response = HttpClient().get(server.baseUrl() + "/slow.xml", 300);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.isEmpty());
    EXPECT_FALSE(response.error.isEmpty());
}

TEST(HttpClientTest, OnlyWebAddressesAreFetched) {
    // A file address yields status 0 with error text, not the file's contents.
    const HttpResponse response = HttpClient().get("file:///etc/hostname", 5000);
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.isEmpty());
}

TEST(HttpClientTest, PutSendsBodyAndHeadersAndNeverFollowsARedirect) {
    LocalHttpServer server;
    server.serve("/upload/a.fr3", 201, "");
    QByteArray body(5000, 'x'); // large enough that curl would otherwise wait for "100 Continue"
    const HttpResponse sent =
        HttpClient().put(server.baseUrl() + "/upload/a.fr3", body, {{"X-Code", "gizli"}}, 5000);
    EXPECT_EQ(sent.status, 201) << sent.error.toStdString();
    EXPECT_EQ(server.lastRequestMethod(), "PUT");
    EXPECT_EQ(server.lastRequestBody(), body);
    EXPECT_EQ(server.lastRequestHeaders().value("x-code"), "gizli");

    // The body and the code must not travel on to an address the caller did not name.
    server.redirect("/upload/b.fr3", server.baseUrl() + "/elsewhere");
    // The 302 comes back as is and /elsewhere is never requested, so neither the body nor the
    // X-Code header reaches the redirect target.
    const HttpResponse redirected = HttpClient().put(server.baseUrl() + "/upload/b.fr3", body, {}, 5000);
    EXPECT_EQ(redirected.status, 302);
    EXPECT_FALSE(server.requestedPaths().contains("/elsewhere"));
}

} // namespace
} // namespace mirava
