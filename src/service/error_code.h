// The codes of the server's error replies, as `Http::GetErrorCode` gives them.
#pragma once

namespace quorvel::ErrorCode {

inline constexpr int ERROR_NG = 1;
inline constexpr int ERROR_MAINTENANCE = 2;
inline constexpr int ERROR_CHECK_SUM = 3;
inline constexpr int ERROR_VERSIONUP = 4;
inline constexpr int ERROR_PARAM_MISSING = 5;
inline constexpr int ERROR_PARAM_NG = 6;
inline constexpr int ERROR_USER_AGENT = 7;
inline constexpr int ERROR_WRITE_FILE = 9;
inline constexpr int ERROR_READ_FILE = 10;
inline constexpr int ERROR_MAKE_DIR = 11;
inline constexpr int ERROR_DB_CONNECT = 100;
inline constexpr int ERROR_DB_TRANSACTION = 101;
inline constexpr int ERROR_DB_COMMIT = 102;
inline constexpr int ERROR_DB_ROLLBACK = 103;
inline constexpr int ERROR_DB_QUERY = 104;
inline constexpr int ERROR_FRIEND_FULL = 200;
inline constexpr int ERROR_FRIEND_APPLY_FULL = 201;
inline constexpr int ERROR_FRIEND_ALREADY_APPLY = 202;
inline constexpr int ERROR_FRIEND_ALREADY_FRIEND = 203;
inline constexpr int ERROR_FRIEND_SEARCH_NOT_FOUND = 204;
inline constexpr int ERROR_FRIEND_FAILE_APPROBE = 205;
inline constexpr int ERROR_FRIEND_CONNECTION = 206;
inline constexpr int ERROR_GIFT_NOT_FOUND = 210;

}  // namespace quorvel::ErrorCode
