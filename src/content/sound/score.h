// A tune or an effect as it is written: voices, each an instrument and its notes.
#pragma once

#include <vector>

#include "content/source/command.h"

namespace content {

enum class Wave { PULSE, TRIANGLE, SAW, SINE, BELL, NOISE, DRUMS };

/// What the notes of a `DRUMS` voice are, in place of pitches.
enum class Drum { KICK, SNARE, HAT, OPEN_HAT, TOM, CRASH };

/// Times are in seconds and pitches in semitones.
struct Instrument {
    Wave wave = Wave::PULSE;
    double volume = 1;
    /// The share of a pulse's period that is high.
    double duty = 0.5;
    double attack = 0.004;
    /// The time constant with which the level falls to `sustain`.
    double decay = 0.2;
    double sustain = 0.6;
    double release = 0.05;
    /// The share of a note's length for which it is held.
    double gate = 0.9;
    double vibrato = 0;
    double vibratoRate = 5.5;
    /// How far the pitch glides over the length of a note.
    double slide = 0;
    /// A second oscillator this far off thickens the tone.
    double detune = 0;
    /// Of the low-pass filter, in hertz.
    double cutoff = 9000;
    /// The share that is sent to the echo.
    double echo = 0;
};

struct Note {
    double start = 0;
    double length = 0;
    /// 69 is the A at 440 Hz; for drums, a `Drum`.
    double pitch = 0;
    double strength = 1;
};

struct Voice {
    Instrument instrument;
    std::vector<Note> notes;
};

struct Score {
    std::vector<Voice> voices;
    double length = 0;
    /// The length of one step, a quarter of a beat.
    double step = 0;
    bool loops = false;
    /// Loudness against the other sounds, in decibels.
    double level = 0;
};

/// Reads the options and voices of a `sound` command.
Score ReadScore(const Command& command);

}  // namespace content
