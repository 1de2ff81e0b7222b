#include "server/request_gatherer.h"

#include <gmock/gmock.h>

namespace server {
namespace {

TEST(RequestGatherer, ARequestIsWholeWhenItsHeadAndAnnouncedBodyHaveArrived) {
    constexpr size_t LARGEST_BODY = 100;
    constexpr size_t LONGEST_HEAD = 64;
    const std::string post = "POST /save.php HTTP/1.1\r\nContent-Length: 5\r\n\r\n";
    const struct {
        std::string bytes;
        bool whole;
    } cases[] = {
        {"GET / HT", false},
        {"GET / HTTP/1.1\r\nHost: x\r\n", false},
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", true},
        {"GET / HTTP/1.1\n\n", true},
        {post + "1234", false},
        {post + "12345", true},
        {"POST / HTTP/1.1\r\ncontent-LENGTH:2\r\n\r\nab", true},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", true},
        {"POST / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", true},
        {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", true},
        {"POST / HTTP/1.1\r\nX-Content-Length: 5\r\n\r\n", true},
        {"nonsense\n", true},
        {std::string(65, 'x'), true},
        {"GET /" + std::string(70, 'x') + " HTTP/1.1\r\n", true},
    };
    for (const auto& [bytes, whole] : cases) {
        EXPECT_EQ(IsWholeRequest(bytes, LARGEST_BODY, LONGEST_HEAD), whole) << bytes;
    }
}

}  // namespace
}  // namespace server
