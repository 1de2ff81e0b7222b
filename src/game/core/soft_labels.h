// The labels of the soft keys.
#pragma once

#include <array>

namespace game {

inline constexpr int SOFT_NONE = 0;
inline constexpr int SOFT_KETTEI = 1;
inline constexpr int SOFT_SYURYOU = 2;
inline constexpr int SOFT_MODORU = 3;
inline constexpr int SOFT_HAI = 4;
inline constexpr int SOFT_IIE = 5;
inline constexpr int SOFT_KAKUNIN = 6;
inline constexpr int SOFT_SAVE = 7;
inline constexpr int SOFT_MENU = 8;
inline constexpr int SOFT_MY = 9;
inline constexpr int SOFT_HIGH_RANK = 10;
inline constexpr int SOFT_SITE = 11;
inline constexpr int SOFT_HOSOKU = 12;
inline constexpr int SOFT_KAIZYO = 13;
inline constexpr int SOFT_SYOUSAI = 14;
inline constexpr int SOFT_HAZUSU = 15;
inline constexpr int SOFT_KAIMEI = 16;
inline constexpr int SOFT_CIRCUIT = 17;
inline constexpr int SOFT_RETIRE = 18;
inline constexpr int SOFT_SKIP = 19;
inline constexpr int SOFT_AURA = 20;
inline constexpr int SOFT_PASSWORD = 21;
inline constexpr int SOFT_RENAME = 22;
inline constexpr int SOFT_ABORT = 23;
inline constexpr int SOFT_CANCEL = 24;
inline constexpr int SOFT_CLOSE = 25;
inline constexpr int SOFT_FEATURE = 26;
inline constexpr int SOFT_RESET = 27;
inline constexpr int SOFT_ROTATE = 28;
inline constexpr int SOFT_RANKING = 29;
inline constexpr int SOFT_KIRIKAE = 30;
inline constexpr int SOFT_UPDATE = 31;
inline constexpr int SOFT_HINT = 32;
inline constexpr int SOFT_ITEM = 33;
inline constexpr int SOFT_RACE = 34;
inline constexpr int SOFT_AUB_EDIT = 35;
inline constexpr int SOFT_REPLACE = 36;
inline constexpr int SOFT_TEAM_INFO = 37;
inline constexpr int SOFT_KIYAKU = 38;
inline constexpr int SOFT_RESTORE = 39;
inline constexpr int SOFT_UEHE = 40;

}  // namespace game

namespace game::app {

/// By SOFT_ id; translated when shown.
inline constexpr std::array<const char*, 41> softLabels_ = {
    "",         "決定",     "終了",   "戻る",    "はい", "いいえ", "確認",     "セーブ",        "メニュー",
    "自分",     "上位",     "ｻｲﾄ",    "捕捉",    "解除", "詳細",   "外す",     "改名",          "ｻｰｷｯﾄ",
    "棄権",     "スキップ", "オーラ", "ﾊﾟｽﾜｰﾄﾞ", "改名", "中止",   "ｷｬﾝｾﾙ",    "閉じる",        "特性",
    "ﾘｾｯﾄ",     "回転",     "ﾗﾝｷﾝｸﾞ", "切替",    "更新", "ヒント", "アイテム", "<pic=flag>ﾚｰｽ", "ｵｰﾌﾞ設定",
    "配置換え", "ﾁｰﾑ情報",  "規約",   "復元",    "上へ"};

/// True when the soft key that shows that label, or `key`, was pressed in this frame. The game state's own query, kept
/// here beside the label table that it reads.
bool IsPushSoftLabel(int softlabel, int key = 0);

}  // namespace game::app
