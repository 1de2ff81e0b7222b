/*
 * Takes a line of sound source through parsing, expansion, score reading and synthesis, then
 * measures pitch, loop length and loudness on the samples themselves.
 */
#include "content/sound/synthesizer.h"
#include "content/source/expander.h"
#include "content/workshop.h"

namespace content {
namespace {

std::vector<float> Play(const std::string& sound) {
    const SourceFile file = Parse("test.tv", "sound 0 x " + sound);
    Scope scope;
    return Synthesize(ReadScore(Expand(file, scope).front()));
}

TEST(Sound, NotesHaveTheirPitch) {
    const std::pair<const char*, int> cases[] = {{"a4:8", 440}, {"c#5:4 _", 554}, {"bb3:8 transpose=-1", 220}};
    for (const auto& [notes, hertz] : cases) {
        const std::vector<float> samples = Play(std::string("{ voice wave=sine gate=1 { play ") + notes + " } }");
        ASSERT_GE(samples.size(), size_t{SAMPLE_RATE});
        // A rise through zero marks one period, so the count over one second of samples is the
        // pitch in hertz. The flat b of 233 Hz, transposed by -1, has to come out as 220.
        int periods = 0;
        for (size_t i = 1; i < SAMPLE_RATE; ++i) {
            periods += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
        }
        EXPECT_NEAR(periods, hertz, 1) << notes;
    }
}

TEST(Sound, ALoopIsExactlyItsLengthAndRingsOnAcrossItsSeam) {
    const std::vector<float> samples = Play("loop=1 { voice wave=sine gate=1 release=0.5 { play r:12 a2:4 } }");
    ASSERT_EQ(samples.size(), size_t{2 * SAMPLE_RATE});
    EXPECT_NEAR(samples.front(), samples.back(), 0.01f);
    // The loop opens with a rest, so sound in its first 1000 samples is the release of the closing
    // a2, carried round from the end.
    EXPECT_GT(*std::max_element(samples.begin(), samples.begin() + 1000), 0.05f);
}

TEST(Sound, LoudnessIsMatchedAndNeverClips) {
    const auto peak = [](const std::string& sound) { return std::ranges::max(Play(sound)); };
    EXPECT_NEAR(peak("{ voice volume=0.1 { play c } }"), peak("{ voice volume=9 { play c } }"), 0.01f);
    EXPECT_LT(peak("level=40 { voice wave=drums { play k+s+c! } }"), 0.9f);
}

}  // namespace
}  // namespace content
