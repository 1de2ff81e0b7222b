#include "server/request_reader.h"

#include <boost/beast/http/error.hpp>
#include <boost/beast/http/status.hpp>

#include <algorithm>

namespace server {
namespace {

namespace http = boost::beast::http;

constexpr unsigned BAD_REQUEST = 400;
constexpr unsigned LENGTH_REQUIRED = 411;
constexpr unsigned TOO_LARGE = 413;
constexpr unsigned HEAD_TOO_LARGE = 431;

bool IsMultipartForm(std::string_view type) {
    constexpr std::string_view MULTIPART = "multipart/form-data";
    return type.size() >= MULTIPART.size() &&
           std::ranges::equal(type.substr(0, MULTIPART.size()), MULTIPART,
                              [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

RequestReader::RequestReader(const RequestBounds& bounds) : bounds_(bounds) {
    header_limit(static_cast<std::uint32_t>(bounds.longestHead));
    body_limit(bounds.largestBody);
    eager(true);
}

RequestReader::Outcome RequestReader::Add(std::string_view bytes) {
    if (refusal_ != 0) return Outcome::Refused;
    if (is_done()) return Outcome::Whole;
    const bool inHead = !is_header_done();
    if (inHead) {
        headBytes_ += bytes.size();
        headLines_ += static_cast<size_t>(std::ranges::count(bytes, '\n'));
    }
    pending_.append(bytes);

    ParseError ec;
    size_t used = 0;
    while (used < pending_.size() && !is_done()) {
        const size_t step = put(boost::asio::buffer(pending_.data() + used, pending_.size() - used), ec);
        used += step;
        if (ec || step == 0) break;
    }
    pending_.erase(0, used);

    if (ec && ec != http::error::need_more && refusal_ == 0) {
        refusal_ = ec == http::error::body_limit     ? TOO_LARGE
                   : ec == http::error::header_limit ? HEAD_TOO_LARGE
                                                     : BAD_REQUEST;
    }
    // The parser waits for the end of a head before it counts its lines, so a head that has not ended is bounded here.
    if (refusal_ == 0 && !is_header_done() &&
        (headBytes_ > bounds_.longestHead || headLines_ > bounds_.mostHeadLines + 1)) {
        refusal_ = HEAD_TOO_LARGE;
    }
    // What a peer may make the reader hold, as in a chunk's line that never ends.
    if (refusal_ == 0 && BytesHeld() > bounds_.longestHead + bounds_.largestBody) refusal_ = TOO_LARGE;
    if (refusal_ != 0) {
        pending_.clear();
        body_.clear();
        return Outcome::Refused;
    }
    return is_done() ? Outcome::Whole : Outcome::Partial;
}

void RequestReader::Refuse(unsigned status, ParseError& ec) {
    refusal_ = status;
    ec = http::error::bad_value;
}

void RequestReader::on_request_impl(Verb method, StringView, StringView target, int version, ParseError&) {
    method_ = method;
    version_ = static_cast<unsigned>(version);
    serviceable_ = method == Verb::get || method == Verb::post;
    if (target.size() > bounds_.longestTarget) {
        serviceable_ = false;
    } else {
        target_.assign(target.data(), target.size());
    }
}

void RequestReader::on_field_impl(Field name, StringView, StringView value, ParseError& ec) {
    if (++fields_ > bounds_.mostHeadLines) return Refuse(HEAD_TOO_LARGE, ec);
    if (name == Field::content_length) {
        // A second length, even an equal one, or a list of them, says that something between us and the peer reads
        // the request otherwise than we do.
        const bool digits = !value.empty() && std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; });
        if (sawLength_ || !digits) return Refuse(BAD_REQUEST, ec);
        sawLength_ = true;
    }
    if (name == Field::content_type && IsMultipartForm(std::string_view(value.data(), value.size()))) {
        serviceable_ = false;
    }
}

void RequestReader::on_header_impl(ParseError& ec) {
    // Without a length or chunks, a body could only end with the connection, which would then take no reply.
    if (method_ == Verb::post && !content_length() && !chunked()) Refuse(LENGTH_REQUIRED, ec);
}

size_t RequestReader::on_body_impl(StringView body, ParseError&) {
    body_.append(body.data(), body.size());
    return body.size();
}

size_t RequestReader::on_chunk_body_impl(std::uint64_t, StringView body, ParseError&) {
    body_.append(body.data(), body.size());
    return body.size();
}

}  // namespace server
