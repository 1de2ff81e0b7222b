// The items of the menu windows.
#pragma once

#include <array>
#include <span>

namespace game {

inline constexpr int MENU_ANY = -1;
inline constexpr int MENU_SYSTEM = 0;
inline constexpr int MENU_SAVE = 1;
inline constexpr int MENU_CONFIG = 2;
inline constexpr int MENU_TUTORIAL = 3;
inline constexpr int MENU_RANKING = 4;
inline constexpr int MENU_EXIT = 5;
inline constexpr int MENU_CONTINUE = 6;
inline constexpr int MENU_NEWGAME = 7;
inline constexpr int MENU_DELETE = 8;
inline constexpr int MENU_TITLE = 9;
inline constexpr int MENU_LAB = 10;
inline constexpr int MENU_OFFICE = 11;
inline constexpr int MENU_STAFF = 12;
inline constexpr int MENU_INFO = 13;
inline constexpr int MENU_PROGRAM = 14;
inline constexpr int MENU_RANK = 15;
inline constexpr int MENU_ENTRY = 16;
inline constexpr int MENU_MACHINE = 17;
inline constexpr int MENU_TALENT = 18;
inline constexpr int MENU_MEMBERLIST = 19;
inline constexpr int MENU_REPLACE = 20;
inline constexpr int MENU_RETIRE = 21;
inline constexpr int MENU_TEAM_INFO = 22;
inline constexpr int MENU_EQUIP = 23;
inline constexpr int MENU_SALE = 24;
inline constexpr int MENU_TUNE = 25;
inline constexpr int MENU_BUILD = 26;
inline constexpr int MENU_STORE = 27;
inline constexpr int MENU_TECHNOLOGY = 28;
inline constexpr int MENU_FACILITIES = 29;
inline constexpr int MENU_FRIEND = 30;
inline constexpr int MENU_AUB = 31;
inline constexpr int MENU_SKIP = 32;
inline constexpr int MENU_SP = 33;
inline constexpr int MENU_TWEET = 34;

inline constexpr std::array<const char*, MENU_TWEET + 1> MENU_STR = {
    "ｼｽﾃﾑ",   "セーブ",   "設定変更", "遊び方",   "Netﾗﾝｷﾝｸﾞ", "ｹﾞｰﾑ終了", "続きから", "最初から", "削除する",
    "ﾀｲﾄﾙへ", "研究",     "本部",     "ｽﾀｯﾌ",     "情報",      "試合日程", "ﾁｰﾑ順位",  "ﾚｰｽ",      "ｶﾞﾚｰｼﾞ",
    "人材",   "ﾒﾝﾊﾞｰﾘｽﾄ", "配属替え", "リタイア", "ﾁｰﾑ情報",   "ﾊﾟｰﾂ装着", "売却する", "改良",     "建築",
    "持ち物", "ﾃｸﾉﾛｼﾞｰ",  "施設一覧", "フレンド", "ｵｰﾌﾞﾎﾞｰﾅｽ", "早送り",   "SP送信",   "つぶやき",
};

/// An item of the main menu, with items of the menu that it opens. A row of the hierarchy begins with its head, so
/// each pair stands for one row of ints: {11, 19, 29, 22, 28, 31}, {0, 1, 2, 3, 30} and {11, 4}.
struct MenuBranch {
    int parent;
    std::span<const int> children;
};

inline constexpr std::array OFFICE_MENU_ITEMS = {MENU_MEMBERLIST, MENU_FACILITIES, MENU_TEAM_INFO, MENU_TECHNOLOGY,
                                                 MENU_AUB};
inline constexpr std::array SYSTEM_MENU_ITEMS = {MENU_SAVE, MENU_CONFIG, MENU_TUTORIAL, MENU_FRIEND};
inline constexpr std::array OFFICE_MENU_ONLINE_ITEMS = {MENU_RANKING};
inline constexpr std::array<MenuBranch, 3> MENU_HIERARCHY = {{
    {MENU_OFFICE, OFFICE_MENU_ITEMS},
    {MENU_SYSTEM, SYSTEM_MENU_ITEMS},
    {MENU_OFFICE, OFFICE_MENU_ONLINE_ITEMS},
}};

/// Whether something new lies behind an item, or behind any of the main menu's for `MENU_ANY`.
bool CheckNewMenu(int menu);

}  // namespace game
