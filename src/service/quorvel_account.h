// QuorvelAccount: the link between this device and an account on the maker's web site.
#pragma once

#include <functional>

#include "framework/app/application.h"

namespace quorvel::QuorvelAccount {

inline constexpr const char* PREF_KEY = "KEY";
inline constexpr const char* PREF_USROBJID = "USR_OBJ_ID";

/// Something that the account service enciphers, and the code of its failure.
struct Secret {
    const char* kind;
    const char* errorCode;
};

inline constexpr Secret PID_FOR_LOGIN = {"0", "E101"};
inline constexpr Secret PID_FOR_MY_PAGE = {"0", "E102"};
inline constexpr Secret USER_FOR_MY_PAGE = {"3", "E111"};
inline constexpr Secret FRIEND_FOR_LOGIN = {"4", "E121"};
inline constexpr Secret FRIEND_FOR_MY_PAGE = {"4", "E122"};

using OnText = std::function<void(const String& text)>;

/// Asks the service over the next frames; `next` gets the result ready for a query, `fail` a message for the player.
void Encipher(const String& value, const Secret& secret, OnText next, OnText fail);
/// Asks which account `key` is linked to; `next` gets an empty text for none, and when the request fails.
IApplication::Routine FetchUserObjectId(const String& key, OnText next);
String GetLoginPage(const String& encipheredPid, const String& key);

/// Twelve random hexadecimal digits.
String MakeKey();
/// Makes and stores one if there is none.
String Key();
/// Empty while the device is not linked.
String UserObjectId();
bool IsLogined();
void UpdateUserObjectId();

/// Opens the login page and waits until the player is back; true when the device is then linked. For workers only.
bool OpenLoginPage();
/// The player is back from the login page.
void Resume();

inline bool IsOpendLoginPage = false;

}  // namespace quorvel::QuorvelAccount
