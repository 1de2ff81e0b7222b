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

// The kinds of value enciphered: the product id for the login page and the player's page, for the web score board
// page, and for a web score's registration; the user object id; the friend id or a score's return text.
inline constexpr const char* ENC_KEY_0 = "0";
inline constexpr const char* ENC_KEY_1 = "1";
inline constexpr const char* ENC_KEY_2 = "2";
inline constexpr const char* ENC_KEY_3 = "3";
inline constexpr const char* ENC_KEY_4 = "4";

inline constexpr const char* ENC_PID_ERR_01 = "E101";    ///< The product id, for the login page.
inline constexpr const char* ENC_PID_ERR_02 = "E102";    ///< The product id, for the player's page.
inline constexpr const char* ENC_USRID_ERR_01 = "E111";  ///< The user object id.
inline constexpr const char* ENC_FRIID_ERR_01 = "E121";  ///< The friend id, for the login page.
inline constexpr const char* ENC_FRIID_ERR_02 = "E122";  ///< The friend id, for the player's page.

inline constexpr Secret PID_FOR_LOGIN = {ENC_KEY_0, ENC_PID_ERR_01};
inline constexpr Secret PID_FOR_MY_PAGE = {ENC_KEY_0, ENC_PID_ERR_02};
inline constexpr Secret USER_FOR_MY_PAGE = {ENC_KEY_3, ENC_USRID_ERR_01};
inline constexpr Secret FRIEND_FOR_LOGIN = {ENC_KEY_4, ENC_FRIID_ERR_01};
inline constexpr Secret FRIEND_FOR_MY_PAGE = {ENC_KEY_4, ENC_FRIID_ERR_02};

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
/// Stores the account that the key is linked to, and ends the wait of `OpenLoginPage`.
IApplication::Routine UpdUsrObjIdFromSrv();
void UpdateUserObjectId();

/// Opens the login page and waits until the player is back; true when the device is then linked. For workers only.
bool OpenLoginPage();
/// The player is back from the login page.
void Resume();

inline bool IsOpendLoginPage = false;

}  // namespace quorvel::QuorvelAccount
