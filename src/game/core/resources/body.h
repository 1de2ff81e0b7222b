// The poses of a person, with the origin at the feet. W_ poses are for mechanics, O_ for the owner,
// C_ for passers-by and A_ for the advertising band.
#pragma once

namespace game {

// Numbers the poses of every kind of person in one shared range, from 0 to 75 without gaps, with a
// closing bound after them. The prefixes only group the names, so a pose from any group is a plain
// int and no two poses share a value.
inline constexpr int RESBODY_BUSTUP = 0;
inline constexpr int RESBODY_STAND_L = 1;
inline constexpr int RESBODY_DRIVE = 2;
inline constexpr int RESBODY_HAPPY = 3;
inline constexpr int RESBODY_SAD = 4;
inline constexpr int RESBODY_APPEALS = 5;
// Four directions clockwise from up, so a direction of 0 to 3 can be added to this value: 6 + 2 =
// 8 faces down.
inline constexpr int RESBODY_W_UP = 6;
inline constexpr int RESBODY_W_RIGHT = 7;
inline constexpr int RESBODY_W_DOWN = 8;
inline constexpr int RESBODY_W_LEFT = 9;
inline constexpr int RESBODY_W_HAPPY = 10;
inline constexpr int RESBODY_W_SAD = 11;
inline constexpr int RESBODY_W_STAND_L = 12;
inline constexpr int RESBODY_W_HOLD = 13;
inline constexpr int RESBODY_W_TUNE = 14;
inline constexpr int RESBODY_W_DEVHAPPY = 15;
inline constexpr int RESBODY_W_BUSTUP = 16;
inline constexpr int RESBODY_W_RESEARCH = 17;
inline constexpr int RESBODY_TRAINING = 18;
inline constexpr int RESBODY_STUDY = 19;
inline constexpr int RESBODY_ARBEIT = 20;
inline constexpr int RESBODY_DANCE = 21;
inline constexpr int RESBODY_W_HEAD = 22;
inline constexpr int RESBODY_CLAP = 23;
inline constexpr int RESBODY_CLAP2 = 24;
inline constexpr int RESBODY_DESK = 25;
inline constexpr int RESBODY_O_STAND_L = 26;
inline constexpr int RESBODY_O_STAND_R = 27;
inline constexpr int RESBODY_O_HAPPY = 28;
inline constexpr int RESBODY_O_SAD = 29;
// Clockwise again, standing and then walking, so a walk is its stand plus 4: 31 + 4 = 35 for
// right.
inline constexpr int RESBODY_C_STAND_U = 30;
inline constexpr int RESBODY_C_STAND_R = 31;
inline constexpr int RESBODY_C_STAND_D = 32;
inline constexpr int RESBODY_C_STAND_L = 33;
inline constexpr int RESBODY_C_WALK_U = 34;
inline constexpr int RESBODY_C_WALK_R = 35;
inline constexpr int RESBODY_C_WALK_D = 36;
inline constexpr int RESBODY_C_WALK_L = 37;
inline constexpr int RESBODY_WINDTUNNEL = 38;
inline constexpr int RESBODY_LABO = 39;
inline constexpr int RESBODY_W_ALOMA = 40;
inline constexpr int RESBODY_W_STUDY = 41;
inline constexpr int RESBODY_W_CHEER_M = 42;
inline constexpr int RESBODY_W_CHEER_F = 43;
// Each activity's sad pose follows its happy one. The activities are not in the order of their
// plain poses, so no single offset links them: 20 leads to 44, but 19 to 46.
inline constexpr int RESBODY_ARBEIT_HAPPY = 44;
inline constexpr int RESBODY_ARBEIT_SAD = 45;
inline constexpr int RESBODY_STUDY_HAPPY = 46;
inline constexpr int RESBODY_STUDY_SAD = 47;
inline constexpr int RESBODY_TRAINING_HAPPY = 48;
inline constexpr int RESBODY_TRAINING_SAD = 49;
inline constexpr int RESBODY_DANCE_HAPPY = 50;
inline constexpr int RESBODY_DANCE_SAD = 51;
// Apart from its left-facing partner at 1; 1 + 1 would give the driving pose.
inline constexpr int RESBODY_STAND_R = 52;
inline constexpr int RESBODY_O_SKILL = 53;
inline constexpr int RESBODY_O_BUSTUP = 54;
inline constexpr int RESBODY_O_DRIVE = 55;
// The same layout as the passers-by, 26 higher: 30 + 26 = 56.
inline constexpr int RESBODY_A_STAND_U = 56;
inline constexpr int RESBODY_A_STAND_R = 57;
inline constexpr int RESBODY_A_STAND_D = 58;
inline constexpr int RESBODY_A_STAND_L = 59;
inline constexpr int RESBODY_A_WALK_U = 60;
inline constexpr int RESBODY_A_WALK_R = 61;
inline constexpr int RESBODY_A_WALK_D = 62;
inline constexpr int RESBODY_A_WALK_L = 63;
// The order differs from the ANIMATION_ values of TrainingData, so each needs its own case: 8
// matches 66, but 9 matches 68.
inline constexpr int RESBODY_TRAINING_CYCRING = 64;
inline constexpr int RESBODY_TRAINING_BOOTCAMP = 65;
inline constexpr int RESBODY_TRAINING_SIRAHA = 66;
inline constexpr int RESBODY_TRAINING_SAUNA = 67;
inline constexpr int RESBODY_TRAINING_ROPE = 68;
inline constexpr int RESBODY_TRAINING_RESTORE = 69;
inline constexpr int RESBODY_TRAINING_PLANE = 70;
inline constexpr int RESBODY_TRAINING_NASA = 71;
inline constexpr int RESBODY_TRAINING_HIKING = 72;
inline constexpr int RESBODY_TRAINING_YOGA = 73;
inline constexpr int RESBODY_TRAINING_HIYOKO = 74;
inline constexpr int RESBODY_TRAINING_MOON = 75;
// One past the last pose, so also their count; a pose added at the end must move it.
inline constexpr int RESBODY_END = 76;

}  // namespace game
