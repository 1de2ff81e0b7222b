// Music, sound effects, jingles and vibration.
#pragma once

#include <array>
#include <cstdint>

#include "game/core/resources/sound.h"

namespace game::app {

/// The player's volume for each of the five levels of the settings.
inline constexpr int VOLUME_PER_LEVEL = 51;

/// In place of a sound: `PlayBgm` then stops the music, `PlaySe` every other sound, and `PlayJingle` the jingle.
inline constexpr int NO_SOUND = -1;

/// The frames that a jingle may take to start before the music comes back.
inline constexpr int JINGLE_WAIT = 20;

/// The sounds that count as background music.
inline constexpr std::array<int, 10> BGM = {RESSOUND_MAIN1,     RESSOUND_MAIN2,       RESSOUND_MAIN3, RESSOUND_RACE1,
                                            RESSOUND_RACE2,     RESSOUND_RACE3,       RESSOUND_RACE4, RESSOUND_WORK,
                                            RESSOUND_TITLE_MAE, RESSOUND_TITLE_USHIRO};

/// Changes the music, unless that piece is playing already; `NO_SOUND` stops it.
void PlayBgm(int bgm);

/// Plays the last music again if it loops.
void ResumeBgm();

/// `NO_SOUND` stops every sound but the music.
void PlaySe(int se);

/// True while the sound is heard.
bool IsPlayingSe(int se);

/// Silences the music while the jingle plays; `NO_SOUND` stops the jingle.
void PlayJingle(int jingle, int wait = JINGLE_WAIT);

/// Vibrates if the settings allow it.
void Vibrator(int64_t ms);

}  // namespace game::app
