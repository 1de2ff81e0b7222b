// Reads one request from the bytes that its peer sends, piece by piece as they arrive, and tells when it is whole or
// why it is refused. Each byte is looked at a bounded number of times, however slowly the request arrives.
#pragma once

#include <boost/beast/http/basic_parser.hpp>
#include <cstddef>
#include <string>
#include <string_view>

namespace server {

/// How large a request may be; past any of these it is refused.
struct RequestBounds {
    size_t longestHead;    ///< The request line and every header line, in bytes.
    size_t mostHeadLines;  ///< Header lines after the request line.
    size_t longestTarget;  ///< A longer target is read, and then answered with the protocol's refusal.
    size_t largestBody;
};

class RequestReader : public boost::beast::http::basic_parser<true> {
public:
    enum class Outcome { Partial, Whole, Refused };

    explicit RequestReader(const RequestBounds& bounds);

    /// Takes the next bytes from the peer. Once the outcome is Whole or Refused, nothing more is taken.
    Outcome Add(std::string_view bytes);

    /// What the reader holds of the request: the bytes not yet parsed and the body.
    size_t BytesHeld() const { return pending_.size() + body_.size(); }

    /// The HTTP status of a refusal: 400, 411, 413 or 431.
    unsigned RefusalStatus() const { return refusal_; }

    /// Of a whole request. False for one that the service would only refuse: a target that is too long, a method
    /// other than GET and POST, or a multipart form.
    bool IsServiceable() const { return serviceable_; }
    const std::string& Target() const { return target_; }
    std::string TakeBody() { return std::move(body_); }
    unsigned Version() const { return version_; }

private:
    using Verb = boost::beast::http::verb;
    using Field = boost::beast::http::field;
    using ParseError = boost::beast::error_code;
    using StringView = boost::beast::string_view;

    void Refuse(unsigned status, ParseError& ec);

    void on_request_impl(Verb method, StringView methodText, StringView target, int version, ParseError& ec) override;
    void on_response_impl(int, StringView, int, ParseError&) override {}
    void on_field_impl(Field name, StringView nameText, StringView value, ParseError& ec) override;
    void on_header_impl(ParseError& ec) override;
    void on_body_init_impl(const boost::optional<std::uint64_t>&, ParseError&) override {}
    size_t on_body_impl(StringView body, ParseError& ec) override;
    void on_chunk_header_impl(std::uint64_t, StringView, ParseError&) override {}
    size_t on_chunk_body_impl(std::uint64_t, StringView body, ParseError& ec) override;
    void on_finish_impl(ParseError&) override {}

    RequestBounds bounds_;
    std::string pending_;
    size_t headBytes_ = 0;
    size_t headLines_ = 0;
    size_t fields_ = 0;
    bool sawLength_ = false;
    unsigned refusal_ = 0;
    bool serviceable_ = true;
    Verb method_ = Verb::unknown;
    std::string target_;
    unsigned version_ = 11;
    std::string body_;
};

}  // namespace server
