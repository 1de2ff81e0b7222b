/*
 * Renders each note of a score to a buffer of its own, then mixes, echoes and levels the whole.
 * Tones pass from an oscillator through a low-pass filter and an envelope, while drum hits come
 * from fixed recipes. Notes land in the mix and, scaled by the instrument's echo, in a second
 * buffer whose delayed copies are added afterwards. The tail is folded or trimmed before the gain
 * is measured, since either step changes what is heard. Oscillators, filters and noise states
 * start afresh with each note.
 */
#include "content/sound/synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/source/hash.h"

namespace content {
namespace {

using Samples = std::vector<double>;

constexpr double TAU = 2 * std::numbers::pi;
constexpr double CONCERT_PITCH = 69;
constexpr double CONCERT_HERTZ = 440;
/// Every note fades in and out over at least this long, or it would click.
constexpr double SHORTEST_FADE = 0.001;
/// Vibrato sets in over this long, so that short notes stay steady.
constexpr double VIBRATO_ONSET = 0.25;

constexpr double ECHO_STEPS = 3;
constexpr double ECHO_FEEDBACK = 0.35;
constexpr int ECHO_REPEATS = 5;

// Root mean square of music and of effects, which must stand out from it. The peak leaves room for the codec.
constexpr double MUSIC_LOUDNESS = 0.12;
constexpr double EFFECT_LOUDNESS = 0.16;
constexpr double HIGHEST_PEAK = 0.8;
// Compared with the mix before the final gain, both to trim the tail of an effect and to choose
// the samples that count as sounding.
constexpr double SILENCE = 0.0005;

/// A drum is a falling tone and a burst of noise, which die away together.
struct DrumRecipe {
    double startHertz;
    double endHertz;
    double tone;
    double noise;
    /// The noise is high-passed here, in hertz.
    double brightness;
    double decay;
};

/// In the order of `Drum`.
constexpr std::array<DrumRecipe, 6> DRUMS = {{
    {170, 48, 1.5, 0.03, 2000, 0.075},
    {260, 180, 0.45, 0.8, 900, 0.055},
    {0, 0, 0, 0.42, 6000, 0.014},
    {0, 0, 0, 0.34, 5000, 0.085},
    {220, 110, 1.0, 0.06, 1000, 0.09},
    {0, 0, 0, 0.42, 3000, 0.33},
}};

size_t ToSamples(double seconds) {
    return static_cast<size_t>(std::lround(seconds * SAMPLE_RATE));
}

double ToSeconds(size_t samples) {
    return static_cast<double>(samples) / SAMPLE_RATE;
}

class LowPass {
public:
    // The share is how far the level moves towards the input at each sample: about 0.13 for 1000
    // Hz.
    explicit LowPass(double hertz) : share_(1 - std::exp(-TAU * hertz / SAMPLE_RATE)) {}

    double Filter(double input) { return level_ += (input - level_) * share_; }

private:
    double share_;
    double level_ = 0;
};

double NextNoise(Hash& state) {
    return 2 * state.Add(1).Fraction() - 1;
}

/// Rounds off the jump of a saw or a pulse over two samples, which removes most of its aliasing.
double SoftenJump(double phase, double increment) {
    // At phase 0 the plain saw is -1 and so is this result, so `Saw` returns 0, halfway across the
    // jump.
    if (phase < increment) return -std::pow(1 - phase / increment, 2);
    if (phase > 1 - increment) return std::pow(1 - (1 - phase) / increment, 2);
    return 0;
}

class Oscillator {
public:
    explicit Oscillator(const Instrument& instrument) : instrument_(instrument) {}

    double Next(double pitch, double age) {
        // Pitch counts semitones: 69 gives 440 Hz and 81 gives 880 Hz. The increment is the part
        // of a period that one sample covers, about 0.01 at 440 Hz.
        const double increment = CONCERT_HERTZ * std::exp2((pitch - CONCERT_PITCH) / 12) / SAMPLE_RATE;
        phase_ = std::fmod(phase_ + increment, 1.0);
        switch (instrument_.wave) {
            case Wave::PULSE:
                // Two saws `duty` apart differ by flat levels with a mean of zero: a duty of 0.25
                // gives -0.25 for three quarters of the period and 0.75 for the rest.
                return (Saw(phase_, increment) - Saw(std::fmod(phase_ + instrument_.duty, 1.0), increment)) / 2;
            case Wave::TRIANGLE:
                return 4 * std::abs(phase_ - 0.5) - 1;
            case Wave::SAW:
                return Saw(phase_, increment) * 0.7;
            case Wave::BELL:
                return Bell(age);
            case Wave::NOISE:
                return Noise(increment);
            default:
                return std::sin(TAU * phase_);
        }
    }

private:
    static double Saw(double phase, double increment) { return 2 * phase - 1 - SoftenJump(phase, increment); }

    /// A sine bent by its fourth harmonic, bright when struck and mellow after.
    double Bell(double age) const {
        constexpr double BRIGHTNESS = 1.6;
        constexpr double MELLOWING = 0.12;
        return std::sin(TAU * phase_ + BRIGHTNESS * std::exp(-age / MELLOWING) * std::sin(4 * TAU * phase_));
    }

    /// The pitch sets how often a new value is drawn: low notes rumble and high ones hiss.
    double Noise(double increment) {
        constexpr double DRAWS_PER_PERIOD = 16;
        untilDraw_ -= increment * DRAWS_PER_PERIOD;
        if (untilDraw_ <= 0) {
            // Adding 1 keeps the fraction left over, so the draws hold their average rate. When a
            // sample covers more than one draw, the debt is cut at zero, or it would grow without
            // end.
            untilDraw_ = std::max(untilDraw_ + 1, 0.0);
            held_ = NextNoise(noise_);
        }
        return held_;
    }

    const Instrument& instrument_;
    double phase_ = 0;
    double untilDraw_ = 0;
    double held_ = 0;
    Hash noise_;
};

// The attack rises in a straight line, the decay falls exponentially from 1 towards the sustain,
// and the release starts at `held`. The fade is squared, so halfway through the release it has
// come down to a quarter.
double Envelope(const Instrument& instrument, double age, double held) {
    const double rise = std::min(age / std::max(instrument.attack, SHORTEST_FADE), 1.0);
    const double fall = std::lerp(instrument.sustain, 1.0, std::exp(-age / std::max(instrument.decay, SHORTEST_FADE)));
    const double fade = std::clamp(1 - (age - held) / std::max(instrument.release, SHORTEST_FADE), 0.0, 1.0);
    return rise * fall * fade * fade;
}

Samples PlayTone(const Instrument& instrument, const Note& note) {
    const double held = note.length * instrument.gate;
    // The added fade leaves room for the envelope to reach zero even when the release is zero.
    Samples samples(ToSamples(held + instrument.release + SHORTEST_FADE));
    Oscillator first(instrument);
    Oscillator second(instrument);
    LowPass filter(instrument.cutoff);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double age = ToSeconds(i);
        const double sway = std::min(age / VIBRATO_ONSET, 1.0) * std::sin(TAU * instrument.vibratoRate * age);
        const double pitch = note.pitch + instrument.slide * age / note.length + instrument.vibrato * sway;
        double value = first.Next(pitch - instrument.detune / 2, age);
        if (instrument.detune != 0) value = (value + second.Next(pitch + instrument.detune / 2, age)) * 0.6;
        samples[i] = filter.Filter(value) * Envelope(instrument, age, held);
    }
    return samples;
}

Samples PlayDrum(const Note& note) {
    constexpr double DECAYS_TO_SILENCE = 7;
    constexpr double SWEEP = 0.025;
    // For a drum the pitch is the index of a recipe, so it must lie from 0 to 5.
    const DrumRecipe& drum = DRUMS[static_cast<size_t>(note.pitch)];
    Samples samples(ToSamples(drum.decay * DECAYS_TO_SILENCE));
    LowPass rumble(drum.brightness);
    Hash state;
    // The start seeds the noise, so a hit sounds the same in each run, while hits at different
    // times start from different states.
    state.Add(ToSamples(note.start));
    double phase = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double age = ToSeconds(i);
        phase += std::lerp(drum.endHertz, drum.startHertz, std::exp(-age / SWEEP)) / SAMPLE_RATE;
        const double noise = NextNoise(state);
        const double hiss = noise - rumble.Filter(noise);
        samples[i] = (drum.tone * std::sin(TAU * phase) + drum.noise * hiss) * std::exp(-age / drum.decay);
    }
    return samples;
}

void MixInto(Samples& mix, const Samples& source, size_t start, double gain) {
    // Returning before the resize keeps the echo buffer empty when no voice has an echo, and
    // `MixVoices` then skips the repeats.
    if (gain == 0) return;
    mix.resize(std::max(mix.size(), start + source.size()));
    for (size_t i = 0; i < source.size(); ++i) {
        mix[start + i] += source[i] * gain;
    }
}

Samples MixVoices(const Score& score) {
    Samples mix(ToSamples(score.length));
    Samples echoSend;
    for (const auto& [instrument, notes] : score.voices) {
        for (const Note& note : notes) {
            const Samples played = instrument.wave == Wave::DRUMS ? PlayDrum(note) : PlayTone(instrument, note);
            const double gain = instrument.volume * note.strength;
            MixInto(mix, played, ToSamples(note.start), gain);
            MixInto(echoSend, played, ToSamples(note.start), gain * instrument.echo);
        }
    }
    // The repeats come 3, 6, 9, 12 and 15 steps late, with gains of 1, 0.35, 0.12, 0.04 and 0.015.
    // The first is not weakened here, as the instrument's echo has already scaled it.
    for (int repeat = 0; repeat < ECHO_REPEATS && !echoSend.empty(); ++repeat) {
        MixInto(mix, echoSend, ToSamples(score.step * ECHO_STEPS * (repeat + 1)), std::pow(ECHO_FEEDBACK, repeat));
    }
    return mix;
}

// `length` must not be zero. A tail longer than the loop wraps more than once: with a length of
// 100, sample 250 is added to sample 50. A shorter mix is filled up with zeros.
void FoldIntoLoop(Samples& mix, size_t length) {
    for (size_t i = length; i < mix.size(); ++i) {
        mix[i % length] += mix[i];
    }
    mix.resize(length);
}

void TrimSilence(Samples& mix, size_t shortest) {
    while (mix.size() > shortest && std::abs(mix.back()) < SILENCE) {
        mix.pop_back();
    }
}

/// The gain that gives the sounding stretches the wanted loudness, or less if the peak asks for it.
double MatchingGain(const Samples& mix, const Score& score) {
    double peak = 0;
    double energy = 0;
    double sounding = 0;
    for (const double sample : mix) {
        peak = std::max(peak, std::abs(sample));
        energy += sample * sample;
        if (std::abs(sample) > SILENCE) ++sounding;
    }
    // A silent mix has no loudness to divide by, and a gain of zero keeps it silent.
    if (sounding == 0) return 0;
    // `level` is in decibels, so -20 asks for a tenth. Music at level 0 that measures 0.3 wants a
    // gain of 0.4, but a peak of 2.5 lowers that to 0.32.
    const double wanted = (score.loops ? MUSIC_LOUDNESS : EFFECT_LOUDNESS) * std::pow(10, score.level / 20);
    return std::min(wanted / std::sqrt(energy / sounding), HIGHEST_PEAK / peak);
}

}  // namespace

std::vector<float> Synthesize(const Score& score) {
    Samples mix = MixVoices(score);
    const size_t length = std::max<size_t>(ToSamples(score.length), 1);
    if (score.loops) {
        FoldIntoLoop(mix, length);
    } else {
        TrimSilence(mix, length);
    }
    const double gain = MatchingGain(mix, score);
    std::vector<float> samples(mix.size());
    std::ranges::transform(mix, samples.begin(), [&](double sample) { return static_cast<float>(sample * gain); });
    return samples;
}

}  // namespace content
