#include "host/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/files.h"
#include "runtime/clock.h"
#include "runtime/thread.h"
#include "support/paths.h"
#include "support/scratch_folders.h"

namespace host {
namespace {

using namespace quorvel;

constexpr int RATE = 22050;

Ref<AudioClip> OneSecondTone() {
    std::vector<int16_t> samples(RATE);
    for (int i = 0; i < RATE; i++) {
        samples[i] = static_cast<int16_t>(20000 * std::sin(i * 0.1));
    }
    return Make<AudioClip>(samples, 1, RATE);
}

TEST(Audio, ASourceFollowsTheClockWithoutADevice) {
    Clock::UseVirtual(0);
    const Finally realTime(Clock::UseReal);
    AudioSource source;
    source.SetClip(OneSecondTone());
    source.SetTime(0.25f);
    source.Play();
    Clock::Advance(250);
    source.SetPitch(2.0f);
    Clock::Advance(125);
    EXPECT_FLOAT_EQ(source.GetTime(), 0.75f);

    SetAudioPaused(true);
    Clock::Advance(5000);
    SetAudioPaused(false);
    EXPECT_TRUE(source.IsPlaying());
    Clock::Advance(125);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    Clock::Advance(10'250);
    EXPECT_FLOAT_EQ(source.GetTime(), 0.5f);
}

/// True when the recording holds a sample of at least that size.
bool Reaches(const std::string& waveFile, int level) {
    constexpr size_t HEADER_SIZE = 128;
    const std::vector<uint8_t> bytes = ReadFile(waveFile).value_or(std::vector<uint8_t>());
    for (size_t i = HEADER_SIZE; i + 1 < bytes.size(); i += 2) {
        if (static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8) >= level) return true;
    }
    return false;
}

/// Plays `clip` at half volume in a loop to a wave file until it reaches 3000, and says whether it did without
/// reaching `ceiling`.
bool RecordTone(const Ref<AudioClip>& clip = OneSecondTone(), int ceiling = 11000) {
    const test::ScratchFolders folder;
    const std::string wave = folder.Path("out.wav");
    const std::string config = "[general]\ndrivers = wave\nsample-type = int16\n[wave]\nfile = " + wave + "\n";
    WriteFile(folder.Path("alsoft.conf"), std::vector<uint8_t>(config.begin(), config.end()));
    setenv("ALSOFT_CONF", (folder.Path("alsoft.conf")).c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    {
        const AudioDevice device;
        AudioSource source;
        source.SetClip(clip);
        source.SetVolume(0.5f);
        source.SetLoop(true);
        source.Play();
        for (int tries = 0; tries < 500 && !Reaches(wave, 3000); tries++) {
            Thread::Sleep(20);
        }
    }
    const Ref<AudioClip> recording = AudioClip::Decode(*ReadFile(wave));
    return Reaches(wave, 3000) && !Reaches(wave, ceiling) && recording && recording->GetLength() > 0.0f;
}

// OpenAL reads its configuration once, so this needs a process of its own.
TEST(Audio, AToneReachesTheOutputAtItsVolume) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(RecordTone() ? 0 : 1), testing::ExitedWithCode(0), "");
}

// A Vorbis clip keeps only its bytes, or a packaged one its file's name, until it is first played, and is decoded
// then.
TEST(Audio, AVorbisClipIsDecodedWhenItIsPlayed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto bytes = ReadFile(test::BuildFolder() + "/Data/sound/fanfare_box.ogg");
    ASSERT_TRUE(bytes);
    SetPackageFolder(test::BuildFolder());
    for (const Ref<AudioClip>& clip : {AudioClip::Decode(*bytes), LoadAudioClip("Data/sound/fanfare_box")}) {
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->GetLength(), 0.0f);
        EXPECT_EXIT(std::exit(RecordTone(clip, 1 << 16) ? 0 : 1), testing::ExitedWithCode(0), "");
    }
}

TEST(Audio, DamagedOrMissingSoundsGiveNoClip) {
    EXPECT_FALSE(AudioClip::Decode(std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 2}));
    EXPECT_FALSE(AudioClip::Decode(std::vector<uint8_t>{'R', 'I', 'F', 'F', 0}));
    EXPECT_FALSE(LoadAudioClip("no/such/sound"));
}

// Read ahead on threads of their own, the clips are those that a read when asked gives, a damaged or missing one
// included, and in any order of asking.
TEST(Audio, ClipsReadAheadAreThoseReadWhenAsked) {
    const auto bytes = ReadFile(test::BuildFolder() + "/Data/sound/fanfare_box.ogg");
    ASSERT_TRUE(bytes && bytes->size() > 200);
    const test::ScratchFolders folders;
    folders.Package("s/whole.ogg", Bytes::From(*bytes));
    folders.Package("s/cut.ogg", Bytes::From(std::vector<uint8_t>(bytes->begin(), bytes->begin() + 200)));
    const std::vector<String> names = {"Data/s/whole", "Data/s/cut", "Data/s/none",  "Data/s/whole", "Data/../s/whole",
                                       "Data/s/whole", "Data/s/cut", "Data/s/whole", "Data/s/whole"};
    const float length = LoadAudioClip("Data/s/whole")->GetLength();
    EXPECT_GT(length, 0.0f);
    for (const bool reversed : {false, true}) {
        const AudioClipReadAhead readAhead(names);
        std::vector<String> asked = names;
        if (reversed) std::ranges::reverse(asked);
        for (const String& name : asked) {
            const Ref<AudioClip> clip = LoadAudioClip(name);
            EXPECT_EQ(clip != nullptr, name == "Data/s/whole") << name.Utf8();
            if (clip) {
                EXPECT_EQ(clip->GetLength(), length);
            }
        }
        EXPECT_TRUE(LoadAudioClip("Data/s/whole")) << "asked once more than listed";
    }
    // What is never asked for goes with the read-ahead.
    { const AudioClipReadAhead unused(names); }
}

}  // namespace
}  // namespace host
