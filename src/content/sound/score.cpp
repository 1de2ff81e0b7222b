/*
 * Reads a written sound into voices with notes timed in seconds. It takes two passes, because the
 * total length is known only once each voice has been read: NoteReader first collects notes in
 * steps, then Schedule converts them and repeats shorter voices in a loop. Within a voice, the
 * time, note length and octave carry over from one `play` line to the next.
 */
#include "content/sound/score.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "content/source/words.h"

namespace content {
namespace {

constexpr int STEPS_PER_BEAT = 4;
constexpr int SEMITONES_PER_OCTAVE = 12;
constexpr double ACCENT = 1.35;
constexpr double MAX_SECONDS = 600;
/// In the order of `Drum`.
constexpr std::string_view DRUM_LETTERS = "kshotc";
/// Each letter stands at its semitone above C.
constexpr std::string_view NOTE_LETTERS = "c d ef g a b";

Instrument ReadInstrument(const Command& voice) {
    voice.Expect(0, 0,
                 "wave volume duty attack decay sustain release gate vibrato rate slide detune cutoff echo transpose");
    Instrument instrument;
    // The choice's index becomes the enum value, so this list must keep the order of `Wave`.
    instrument.wave =
        static_cast<Wave>(voice.Choice("wave", {"pulse", "triangle", "saw", "sine", "bell", "noise", "drums"}));
    const auto read = [&](std::string_view key, double& value) {
        // The field's own initial value serves as the default, so an option left out changes
        // nothing.
        value = voice.Number(key, value);
        if (value < 0) voice.Fail(std::string(key) + " cannot be negative");
    };
    read("volume", instrument.volume);
    read("duty", instrument.duty);
    read("attack", instrument.attack);
    read("decay", instrument.decay);
    read("sustain", instrument.sustain);
    read("release", instrument.release);
    read("gate", instrument.gate);
    read("vibrato", instrument.vibrato);
    read("rate", instrument.vibratoRate);
    read("detune", instrument.detune);
    read("cutoff", instrument.cutoff);
    read("echo", instrument.echo);
    // Read apart from the others because a slide may be negative, for a falling pitch.
    instrument.slide = voice.Number("slide", 0);
    return instrument;
}

bool IsMultiple(double steps, double unit) {
    // The remainder is the signed distance to the nearest multiple, so sums just below one pass
    // too: three notes of 1.333 steps make 3.999, which is -0.001 from 4.
    return std::abs(std::remainder(steps, unit)) < 1e-2;
}

/// Reads the `play` lines of one voice. Times are in steps; the octave and the length carry on from note to note.
class NoteReader {
public:
    NoteReader(const Command& voice, Wave wave, int bar) : isDrums_(wave == Wave::DRUMS) {
        for (const Command& line : voice.body) {
            if (line.name != "play") line.FailUnknown("a voice");
            line.Expect(1, Command::ANY_NUMBER, "transpose");
            transposition_ = voice.Number("transpose", 0) + line.Number("transpose", 0);
            const double start = time_;
            for (const std::string& word : line.args) {
                ReadWord(line, word);
            }
            // A line may hold several bars but must end on a bar line; a bar of 0 turns the check
            // off.
            if (bar > 0 && !IsMultiple(time_ - start, bar)) {
                line.Fail(fmt::format("this line has {} steps, but a bar has {}", time_ - start, bar));
            }
        }
    }

    double Length() const { return time_; }
    const std::vector<Note>& Notes() const { return notes_; }

private:
    /// `c#5:3`, the chord `c+e+g`, the accent `g!`, the rest `r`, or `_`, which holds the notes before it.
    void ReadWord(const Command& line, std::string word) {
        if (const size_t colon = word.find(':'); colon != std::string::npos) {
            // The length stays for the words that follow: `c:2 e g:4` starts its notes at steps 0,
            // 2 and 4 and ends at 8.
            length_ = line.ToNumber(word.substr(colon + 1));
            if (length_ <= 0) line.Fail(Quoted(word) + " has no length");
            word.resize(colon);
        }
        if (word == "_") {
            for (size_t i = chordStart_; i < notes_.size(); ++i) {
                notes_[i].length += length_;
            }
        } else {
            // A rest moves this as well, past the last note, so a `_` after a rest lengthens the
            // silence and not the notes before it.
            chordStart_ = notes_.size();
            if (word != "r") AddChord(line, word);
        }
        time_ += length_;
    }

    void AddChord(const Command& line, std::string word) {
        // The accent ends the whole chord, so it is taken off before the split and applies to each
        // of its notes.
        const bool accented = word.ends_with('!');
        if (accented) word.pop_back();
        for (const std::string& name : Split(word, '+')) {
            // Drums are not transposed, as their number selects a drum.
            const double pitch = isDrums_ ? ReadDrum(line, name) : ReadPitch(line, name) + transposition_;
            notes_.push_back({time_, length_, pitch, accented ? ACCENT : 1});
        }
    }

    static double ReadDrum(const Command& line, const std::string& name) {
        const size_t drum = DRUM_LETTERS.find(name);
        // The size is checked because find also matches longer pieces of the list, such as `ks`,
        // and an empty name.
        if (name.size() != 1 || drum == std::string_view::npos) line.Fail(Quoted(name) + " is none of k s h o t c");
        return static_cast<double>(drum);
    }

    double ReadPitch(const Command& line, const std::string& name) {
        const size_t letter = NOTE_LETTERS.find(name[0]);
        std::string_view rest = std::string_view(name).substr(1);
        const int accidental = rest.starts_with('#') ? 1 : rest.starts_with('b') ? -1 : 0;
        if (accidental != 0) rest.remove_prefix(1);
        const bool hasOctave = rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9';
        if (letter == std::string_view::npos || !(hasOctave || rest.empty())) line.Fail(Quoted(name) + " is no note");
        // Kept for later notes, even within a chord: in `c5+e`, the e is in octave 5 too.
        if (hasOctave) octave_ = rest[0] - '0';
        // `a4` gives 5 * 12 + 9 = 69, and `bb4` gives 5 * 12 + 11 - 1 = 70, since a `b` after the
        // letter is a flat.
        return (octave_ + 1) * SEMITONES_PER_OCTAVE + static_cast<int>(letter) + accidental;
    }

    bool isDrums_;
    double transposition_ = 0;
    double time_ = 0;
    double length_ = STEPS_PER_BEAT;
    int octave_ = 4;
    size_t chordStart_ = 0;
    std::vector<Note> notes_;
};

/// The notes in seconds. In a loop, a shorter voice is repeated to the end.
std::vector<Note> Schedule(const Command& voice, const NoteReader& reader, double totalSteps, const Score& score) {
    // Comes first because a voice with a note has a length above 0, which the divisions below
    // need.
    if (reader.Notes().empty()) voice.Fail("this voice plays nothing");
    if (score.loops && !IsMultiple(totalSteps, reader.Length())) {
        voice.Fail(fmt::format("this voice's {} steps do not fill the loop's {} evenly", reader.Length(), totalSteps));
    }
    // Rounded because the lengths may be a hair off an exact multiple. A voice of 16 steps in a
    // loop of 64 plays 4 times; without a loop it plays once and then stays silent.
    const long rounds = score.loops ? std::lround(totalSteps / reader.Length()) : 1;
    std::vector<Note> notes;
    for (int round = 0; round < rounds; ++round) {
        for (Note note : reader.Notes()) {
            // The shift is made in steps, before the conversion: step 2 of the second round of 16
            // is step 18, or 2.25 seconds at 0.125 a step.
            note.start = (note.start + round * reader.Length()) * score.step;
            note.length *= score.step;
            notes.push_back(note);
        }
    }
    return notes;
}

}  // namespace

Score ReadScore(const Command& command) {
    command.Expect(2, 2, "tempo loop bar level");
    const double tempo = command.Number("tempo", 120);
    if (tempo <= 0) command.Fail("the tempo must be above 0");
    Score score;
    // At a tempo of 120 a beat lasts 0.5 seconds and a step 0.125.
    score.step = 60 / tempo / STEPS_PER_BEAT;
    score.loops = command.Flag("loop");
    score.level = command.Number("level", 0);

    std::vector<NoteReader> readers;
    double totalSteps = 0;
    for (const Command& voice : command.body) {
        if (voice.name != "voice") voice.FailUnknown("a sound");
        score.voices.push_back({ReadInstrument(voice), {}});
        readers.emplace_back(voice, score.voices.back().instrument.wave, command.Int("bar", 0));
        totalSteps = std::max(totalSteps, readers.back().Length());
    }
    score.length = totalSteps * score.step;
    // Checked before scheduling; a sound without voices has length 0 and is turned down here.
    if (score.length <= 0 || score.length > MAX_SECONDS) command.Fail("a sound lasts from an instant to ten minutes");
    for (size_t i = 0; i < readers.size(); ++i) {
        // The indexes agree because the first pass adds one voice and one reader for each command
        // of the body, in order.
        score.voices[i].notes = Schedule(command.body[i], readers[i], totalSteps, score);
    }
    return score;
}

}  // namespace content
