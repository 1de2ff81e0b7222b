// The errors that a request is answered with.
#pragma once

#include <string>
#include <string_view>

#include "runtime/errors.h"

namespace server {

enum class ErrorCode {
    General = 1,
    Checksum = 3,
    ParameterMissing = 5,
    BadParameter = 6,
    Database = 104,
    FriendsFull = 200,
    TheirFriendsFull = 201,
    AlreadyApplied = 202,
    AlreadyFriends = 203,
    PlayerNotFound = 204,
    NoApplication = 205,
    GiftNotFound = 210,
};

/// A text for the player, in both languages; "|" breaks the line.
struct PlayerText {
    std::string_view english;
    std::string_view japanese;
};

/// Ends a request: nothing that it wrote is kept, and the client shows the text.
class Refusal : public quorvel::Exception {
public:
    Refusal(ErrorCode code, PlayerText text) : Exception(text.english), code_(code), text_(text) {}

    static Refusal BadRequest() { return {ErrorCode::BadParameter, {"The request is not valid.", "不正な要求です。"}}; }

    std::string Reply(bool japanese) const {
        return "NG\n" + std::to_string(static_cast<int>(code_)) + "\n" +
               std::string(japanese ? text_.japanese : text_.english);
    }

private:
    ErrorCode code_;
    PlayerText text_;
};

/// Refuses a request that is malformed or asks for what its sender may not do.
inline void Require(bool condition) {
    if (!condition) throw Refusal::BadRequest();
}

}  // namespace server
