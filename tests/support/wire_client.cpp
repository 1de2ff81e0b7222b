/*
 * Builds requests in the service's own format and passes them straight to `Service::Handle`, with
 * no network between. A `WirePlayer` logs in first, then sends its user id with every later
 * request.
 */
#include "support/wire_client.h"

#include "server/codec.h"

namespace test {

using namespace server;

std::string WireTarget(const std::string& script, const std::string& query, const std::string& body) {
    std::string inner;
    for (const std::string_view pair : Split(query, '&')) {
        // For "c=JP" this is 2, so "c=" stays as it is and "JP" is escaped. Without "=", npos + 1
        // wraps to 0 and the whole pair is escaped.
        const size_t value = pair.find('=') + 1;
        inner += "&" + std::string(pair.substr(0, value)) + UrlEncode(pair.substr(value));
    }
    const std::string scrambled = Base64Encode(Scramble(inner + "&pid=132", quorvel::wire::DEFAULT_QUERY_KEY));
    const std::string bodyDigest = body.empty() ? "" : "&_3=" + Md5Hex(body);
    // The digest covers the Base64 text before it is URL-escaped.
    return "/android/gm132/cgi/" + script + "?_1=" + UrlEncode(scrambled) + "&_2=" + Md5Hex(scrambled) + bodyDigest;
}

std::string WithSendMark(std::string body) {
    if (!body.empty()) AppendInt(body, quorvel::wire::SEND_MARK);
    return body;
}

std::vector<std::string> ReplyParts(const std::string& reply) {
    std::vector<std::string> parts;
    // Expects a reply of at least three characters followed by whole blocks, since each block is
    // dereferenced unchecked.
    for (ByteReader reader(std::string_view(reply).substr(3)); !reader.AtEnd();) {
        parts.emplace_back(*reader.Block());
    }
    return parts;
}

std::string WireRow(const std::string& friendId, const WireColumns& columns) {
    std::string group;
    // The last number is the count of name and value pairs that follow: two columns give 2, then
    // four blocks. `friendId` must be numeric.
    for (const int64_t field : {int64_t{1}, int64_t{-1}, *ParseNumber(friendId), int64_t{0}, std::ssize(columns)}) {
        AppendInt(group, field);
    }
    for (const auto& [name, value] : columns) {
        AppendBlock(group, name);
        AppendBlock(group, value);
    }
    return group;
}

WirePlayer::WirePlayer(Service& service, const std::string& name) : service(service) {
    const std::string login = service.Handle(WireTarget("login.php", "c=JP"), "", "peer").body;
    const std::vector<std::string_view> lines = Split(login, '\n');
    userId = lines[3];
    friendId = lines[4];
    Send("friend/regist_friend.php", "name=" + name);
}

std::string WirePlayer::Send(const std::string& script, const std::string& query, const std::string& body) const {
    // The body's digest is taken without the send mark, which is appended only to what is sent.
    return service.Handle(WireTarget(script, query + "&userid=" + userId, body), WithSendMark(body), "peer").body;
}

std::string WirePlayer::Set(const WireColumns& columns) const {
    return Send("gamedata.php", "mode=set", WireRow(friendId, columns));
}

}  // namespace test
