/*
 * Turns a request's target and body into a path and a map of decoded values that callers read by
 * key. The constructor reads the plain query; Unscramble then checks the digests and passes the
 * query carried in "_1" through the same ReadQuery. Missing, oversized or damaged input ends the
 * request with a Refusal.
 */
#include "server/request.h"

#include "runtime/service_wire.h"
#include "server/codec.h"
#include "server/refusal.h"

namespace server {
namespace {

constexpr size_t LONGEST_QUERY = 32 * 1024;

}  // namespace

Request::Request(std::string_view target, std::string body, std::string peer)
    : body_(std::move(body)), peer_(std::move(peer)) {
    const size_t mark = target.find('?');
    path_ = target.substr(0, mark);
    if (mark != std::string_view::npos) ReadQuery(target.substr(mark + 1));
}

void Request::ReadQuery(std::string_view query) {
    Require(query.size() <= LONGEST_QUERY);
    std::map<std::string, std::string> values;
    for (const std::string_view pair : Split(query, '&')) {
        const size_t equals = pair.find('=');
        // A pair without "=" is skipped, while "a=" stores an empty value. Keys are kept as sent;
        // only values are decoded.
        if (equals == std::string_view::npos) continue;
        // Of a repeated key the first counts: the client appends its standard pairs after the caller's.
        values.emplace(pair.substr(0, equals), UrlDecode(pair.substr(equals + 1)));
    }
    // merge adds only keys that the new query lacks, so between queries the later one wins: "a=1"
    // outside and "a=2" in "_1" leave 2.
    values.merge(values_);
    values_ = std::move(values);
}

std::optional<std::string> Request::Find(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::string Request::Text(const std::string& key, size_t longest) const {
    const std::optional<std::string> value = Find(key);
    if (!value) throw Refusal(ErrorCode::ParameterMissing, {"The request is incomplete.", "要求が不完全です。"});
    Require(value->size() <= longest);
    return *value;
}

int64_t Request::Number(const std::string& key, int64_t lowest, int64_t highest) const {
    return RequireNumber(Text(key), lowest, highest);
}

bool Request::StripSendMark() {
    std::string mark;
    AppendInt(mark, quorvel::wire::SEND_MARK);
    // Without the mark, only an empty body passes; any other is left unchanged.
    if (!body_.ends_with(mark)) return body_.empty();
    body_.resize(body_.size() - mark.size());
    return true;
}

void Request::Unscramble(std::string_view queryKey) {
    const std::string scrambled = Text("_1", LONGEST_QUERY);
    const std::optional<std::string> bodyDigest = Find("_3");
    // The digest covers body_ as it stands now, so calling StripSendMark before or after this
    // changes what is compared. Without "_3" the body must be empty.
    const bool bodyIntact = bodyDigest ? *bodyDigest == Md5Hex(body_) : body_.empty();
    if (Find("_2") != Md5Hex(scrambled) || !bodyIntact) {
        throw Refusal(ErrorCode::Checksum, {"The request was damaged|on its way.", "通信データが壊れています。"});
    }
    ReadQuery(Scramble(Base64Decode(scrambled), queryKey));
}

}  // namespace server
