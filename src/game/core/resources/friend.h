// The animations of the friend screen.
#pragma once

namespace game {

// Gives names to the consecutive indices 0 to 18, so each value must match the position of its
// animation in the package.
inline constexpr int RESFRIEND_SEB_TRIAL = 0;
inline constexpr int RESFRIEND_SEB_STUDENT = 1;
inline constexpr int RESFRIEND_SEB_OBJ01 = 2;
inline constexpr int RESFRIEND_SEB_EXCLAMATION_MARK00 = 3;
inline constexpr int RESFRIEND_SEB_EFFECT00 = 4;
inline constexpr int RESFRIEND_SEB_FOUNDATION = 5;
inline constexpr int RESFRIEND_SEB_JUMP_ASSIST00 = 6;
inline constexpr int RESFRIEND_SEB_JUMP_ASSIST01 = 7;
// The talk and clap groups are laid out alike, 00D, 00R, 01D, 01R, so a clap index is its talk
// counterpart plus 4: TALK_ASSIST01D is 10 and CLAP_ASSIST01D is 14.
inline constexpr int RESFRIEND_SEB_TALK_ASSIST00D = 8;
inline constexpr int RESFRIEND_SEB_TALK_ASSIST00R = 9;
inline constexpr int RESFRIEND_SEB_TALK_ASSIST01D = 10;
inline constexpr int RESFRIEND_SEB_TALK_ASSIST01R = 11;
inline constexpr int RESFRIEND_SEB_CLAP_ASSIST00D = 12;
inline constexpr int RESFRIEND_SEB_CLAP_ASSIST00R = 13;
inline constexpr int RESFRIEND_SEB_CLAP_ASSIST01D = 14;
inline constexpr int RESFRIEND_SEB_CLAP_ASSIST01R = 15;
inline constexpr int RESFRIEND_SEB_TICKET = 16;
inline constexpr int RESFRIEND_SEB_NUM_TICKET = 17;
inline constexpr int RESFRIEND_SEB_GET = 18;

}  // namespace game
