// Constant tables that several families of windows share.
#pragma once

#include <array>
#include <span>

namespace game {

inline constexpr std::array MALE_OWNER_HEADS = {0,  1,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 17, 27,
                                                30, 31, 34, 39, 45, 46, 47, 48, 50, 51, 60, 64, 65, 66, 68,
                                                69, 70, 73, 76, 79, 81, 84, 85, 87, 88, 90, 91, 93, 94, 99};
inline constexpr std::array FEMALE_OWNER_HEADS = {2,  5,  18, 19, 20, 21, 22, 23, 24, 25, 26, 35, 36,
                                                  37, 38, 42, 44, 49, 52, 53, 54, 55, 56, 58, 59, 67,
                                                  71, 72, 74, 77, 78, 80, 82, 86, 89, 92, 95, 96};
/// The faces that an owner may have, by gender.
inline constexpr std::array<std::span<const int>, 2> OWNER_HEADS = {MALE_OWNER_HEADS, FEMALE_OWNER_HEADS};

/// The hop of a figure that has just risen in a design window.
inline constexpr std::array DESIGN_PARAM_ANIM = {0, 1, 2, 3, 3, 2, 1, 0};

inline constexpr std::array LOGIN_BONUS_BG_START_COLOR = {255, 169, 129};
inline constexpr std::array LOGIN_BONUS_BG_END_COLOR = {255, 185, 96};

inline constexpr int PHASESTR_1_S = 0;
inline constexpr int PHASESTR_2_S1 = 1;
inline constexpr int PHASESTR_2_M1 = 2;
inline constexpr int PHASESTR_2_S2 = 3;
inline constexpr int PHASESTR_2_M2 = 4;
inline constexpr int PHASESTR_3_S_E = 5;
inline constexpr int PHASESTR_3_M_E = 6;
inline constexpr int PHASESTR_3_M = 7;
inline constexpr int PHASESTR_3_L = 8;
inline constexpr int PHASESTR_4_M = 9;
inline constexpr int PHASESTR_4_L = 10;
inline constexpr int PHASESTR_5_M = 11;
inline constexpr int PHASESTR_5_L = 12;
inline constexpr int PHASESTR_1_2_3_END1 = 13;
inline constexpr int PHASESTR_1_2_3_END2 = 14;
inline constexpr int PHASESTR_4_END1 = 15;
inline constexpr int PHASESTR_4_END2 = 16;
inline constexpr int PHASESTR_5_END = 17;
inline constexpr int PHASESTR_SKILL_S = 18;
inline constexpr int PHASESTR_SKILL_M = 19;
inline constexpr int PHASESTR_SKILL_L = 20;

/// What the staff say while they develop a car, by `PHASESTR_`: in the design, the experiment and the test. A row
/// that is the same in all three (the skills, 18 to 20) has only its first line; the rows are of one width, so its
/// other places hold null, which no reader sees: a phase's text stops at the row's last line, and the pager of all
/// the lines passes the nulls by.
inline constexpr std::array<std::array<const char*, 3>, 21> PHASE_STR = {{
    {"さて、<0>の設計を始めよう", "スイッチオン!!", "よし、まずは無事に動いたぞ"},
    {"どこから取り掛かろうかな", "うーん、まずまずか…", "なんか重いな…"},
    {"ここの角度が重要なのです", "よし、ここまでは良いね", "グリップも効いてるな"},
    {"<0>か…", "<0>…って", "<1>か…"},
    {"<0>だとこのあたりかな", "よし、強さを上げてみよう", "さらに踏んでいこう"},
    {"お腹が減ってきたな…", "最後にデータをまとめて…", "酔ったかも…"},
    {"むむ、まさかこれは…", "じゃあこの角度からでは…", "少しアンダー気味かな"},
    {"いいね、乗ってきましたよ!!", "よし、まだまだ安定してるな…", "なかなか運転しやすいね"},
    {"ほほー!!大発見だ", "おお、強烈なダウンフォースだ", "これがドリフトだ!!"},
    {"いい感じにまとまってきたぞ", "だいぶいいデータが貯まったな", "ここをもう少し調整して…"},
    {"あ、もしかして…ここをこうすると!?", "更に良い値を求めて…", "アクセル全開だ!!"},
    {"ふむふむ、筆が走りますな", "おお、まさに画期的なﾏｼﾝだ", "これなら優勝も狙えそうだ"},
    {"すらりすらすらスラリンコ♪", "うなれハリケーン!!", "ピリオドの向こうまで!!"},
    {"まあこんなところでしょうな", "お疲れ様でした", "さて、そろそろ帰ろう"},
    {"ふー終わった。疲れたなぁ", "だいたいこんな感じでしょうね", "あとは実際に走らせてみて、かな"},
    {"いい手ごたえを感じます", "ステキなマシンになりそうです", "素晴らしい乗り心地でした"},
    {"うん、良い感じに仕上がったぞ", "予想以上のクオリティです", "入賞を狙えそうです"},
    {"これは完成が楽しみですな", "我ながら感動しました", "優勝を目指しましょう!!"},
    {"身に付けたスキルを使って…"},
    {"培ったノウハウを注ぎ込もう"},
    {"匠の技をくらえ!!"},
}};

}  // namespace game
