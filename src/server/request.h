// One request as the scripts see it: a path, named values and a body.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class Request {
public:
    /// `target` is a path with its query, or a whole address. A missing body is empty.
    Request(std::string_view target, std::string body, std::string peer);

    const std::string& Path() const { return path_; }
    const std::string& Body() const { return body_; }
    const std::string& Peer() const { return peer_; }
    bool IsJapanese() const { return Find("hl") == "ja"; }

    std::optional<std::string> Find(const std::string& key) const;

    /// Each refuses the request when the value is missing, too long or out of bounds.
    std::string Text(const std::string& key, size_t longest = 256) const;
    int64_t Number(const std::string& key, int64_t lowest = INT32_MIN, int64_t highest = INT32_MAX) const;

    /// Drops the mark that ends a body; false when there is a body without it, which was cut short.
    bool StripSendMark();

    /// Checks the digests and adds the values of the scrambled inner query, which win over the outer ones.
    void Unscramble(std::string_view queryKey);

    /// Adds the values of a posted form.
    void ReadForm() { ReadQuery(body_); }

private:
    void ReadQuery(std::string_view query);

    std::string path_;
    std::string body_;
    std::string peer_;
    std::map<std::string, std::string> values_;
};

}  // namespace server
