/*
 * Checks the command line, the settings, the stored preferences and the file functions below them
 * against real files in a scratch folder. The fixture writes the input files and points the
 * program's data folder at that place, so a settings file has to be written before Parse() is
 * called. Settings and preferences are held outside the fixture and would last from test to test,
 * so it replaces both at the end. The later tests go down to files, folders, links, pipes and
 * modes, so they need a POSIX system.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/files.h"
#include "host/options.h"
#include "host/preferences.h"
#include "host/settings.h"
#include "runtime/checked.h"
#include "support/scratch_folders.h"

namespace host {
namespace {

using testing::HasSubstr;

struct Configuration : testing::Test {
    // Runs before the `folder` member is destroyed, so the preferences have let go of their file
    // by the time its folder goes.
    ~Configuration() override {
        settings::Parse("");
        preferences::Open("");
    }

    // Writes exactly the bytes of the text, with no line end added; the test of damaged
    // preferences counts on the size.
    void Write(const std::string& name, const std::string& text) {
        WriteFile(folder.Path(name), std::vector<uint8_t>(text.begin(), text.end()));
    }

    // Puts a program name and the scratch folder in front of the test's own arguments. The list
    // holds bare pointers, so `dataDir` has to stay a named local until the parsing is done.
    CommandLine Parse(std::vector<const char*> arguments) {
        const std::string dataDir = folder.Path("");
        arguments.insert(arguments.begin(), {"torvane", "--data-dir", dataDir.c_str()});
        return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
    }

    test::ScratchFolders folder;
};

TEST_F(Configuration, TheCommandLineOverridesTheSettings) {
    Write("settings.toml", "language = 'ja'\n[window]\nsize = '600x900'\n");
    // The size is given both here and in the file, and the command line's 320x240 wins over
    // 600x900. The language is only in the file and comes from there.
    const auto options =
        Parse({"--size", "320x240", "--no-raster", "--script", "-", "--now", "2026-04-01T09:00:00Z"}).options;
    ASSERT_TRUE(options);
    EXPECT_EQ(options->language, "ja");
    EXPECT_EQ(options->width, 320);
    EXPECT_TRUE(options->headless);
    // Nine o'clock UTC on 1 April 2026, in milliseconds since 1970.
    EXPECT_EQ(options->now, 1775034000000);
    // A setting that is not there gives the default passed in, but one that is there with another
    // type throws: the language is a text, not a number.
    EXPECT_EQ(settings::GetString("server.url", "none"), "none");
    EXPECT_THROW(settings::GetInt("language", 0), quorvel::KeyNotFoundException);
}

TEST_F(Configuration, ABadOptionOrSettingNamesItselfAndExitsWithTwo) {
    // The last field is a piece of the message expected on the error stream. The cases include a
    // date of the right form that does not exist, 30 February, and settings whose fault is on the
    // second line, so that the line number is checked too.
    const struct {
        std::vector<const char*> arguments;
        const char* settings;
        const char* culprit;
    } cases[] = {
        {{"--fast"}, "", "--fast"},
        {{"--size", "480x800x2"}, "", "--size"},
        {{"--language", "fr"}, "", "--language"},
        {{"--server", "file:///etc"}, "", "--server"},
        {{"--seed", "many"}, "", "--seed"},
        {{"--script", "/no/such/file"}, "", "--script"},
        {{"--script", "-", "--now", "2026-02-30T09:00:00Z"}, "", "--now"},
        {{}, "[window]\nsise = '1x1'", "settings.toml:2: unknown setting \"window.sise\""},
        {{}, "language = 1", "\"language\" must be a text"},
        {{}, "window.size = '0x0'", "window.size"},
        {{}, "\nlanguage = ", "settings.toml:2"},
    };
    for (const auto& c : cases) {
        // Written anew for each case, also when empty, or the bad settings of one case would fail
        // the next.
        Write("settings.toml", c.settings);
        testing::internal::CaptureStderr();
        const CommandLine result = Parse(c.arguments);
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(c.culprit));
        EXPECT_EQ(result.exitCode, EXIT_USAGE) << c.culprit;
        EXPECT_FALSE(result.options);
    }
}

TEST_F(Configuration, PreferencesSurviveARestartExactly) {
    const std::string path = folder.Path("preferences.toml");
    using namespace std::string_literals;
    // The suffix makes this a std::string of full length; as a plain literal it would end at the
    // zero byte. It mixes both kinds of quotes, control characters, a backslash, half-width kana,
    // a character beyond 16 bits and a space at the end.
    const quorvel::String awkward = "\n\"ﾒﾆｭｰ'''\r\n\t\\\b\0🏁 "s;
    preferences::Open(path);
    // Used as key and as value, since both have to be written so that they read back the same.
    preferences::SetString(awkward, awkward);
    // The dot belongs to the key and must not make a table `@a` with an entry `b`.
    preferences::SetInt("@a.b", -7);
    preferences::SetFloat("ratio", 0.1f);
    preferences::SetInt("gone", 1);
    preferences::DeleteKey("gone");
    preferences::Save();

    // Opening the file again stands for the restart: the values below have to come from what
    // Save() wrote.
    preferences::Open(path);
    EXPECT_EQ(preferences::GetString(awkward), awkward);
    EXPECT_EQ(preferences::GetInt("@a.b"), -7);
    EXPECT_EQ(preferences::GetFloat("ratio"), 0.1f);
    // A preference of another type gives the default, where a setting of another type throws.
    EXPECT_EQ(preferences::GetString("@a.b", "other type"), "other type");
    EXPECT_FALSE(preferences::HasKey("gone"));
}

TEST_F(Configuration, WrittenFilesAreTheOwnersAlone) {
    // Under this mask a new file would usually be readable by others, 0644, so the 0600 expected
    // below has to be asked for by the code. The mask belongs to the whole process and is put back
    // at the end.
    const mode_t usual = umask(022);
    const quorvel::Finally restore([&] { umask(usual); });
    const auto mode = [&](const std::string& name) {
        struct stat status {};
        EXPECT_EQ(stat(folder.Path(name).c_str(), &status), 0);
        return status.st_mode & 0777;
    };
    Write("preferences.toml", "BATCH_CONNECTION = \"old\"");
    // The file exists already and is open to others, so saving has to narrow the mode and not just
    // keep it.
    chmod(folder.Path("preferences.toml").c_str(), 0644);
    preferences::Open(folder.Path("preferences.toml"));
    preferences::SetString("BATCH_CONNECTION", "login.php?userid=12345");
    preferences::Save();
    EXPECT_EQ(mode("preferences.toml"), 0600u);

    // The text breaks off inside its quotes, so opening sets the file aside, and the copy too must
    // be the owner's alone.
    Write("preferences.toml", "cut = \"of");
    preferences::Open(folder.Path("preferences.toml"));
    EXPECT_EQ(mode("preferences.toml.damaged"), 0600u);
}

TEST_F(Configuration, DamagedPreferencesAreSetAside) {
    Write("preferences.toml", "key = \"cut of");
    preferences::Open(folder.Path("preferences.toml"));
    EXPECT_TRUE(preferences::GetKeys().empty());
    // All 13 bytes of the broken text are kept under the new name, while the preferences start
    // empty.
    EXPECT_EQ(FileSize(folder.Path("preferences.toml.damaged")), 13);
}

TEST_F(Configuration, OnlyAFileIsReadAndAPipeDoesNotBlockTheReader) {
    Write("file", "abc");
    CreateFolders(folder.Path("folder"));
    // Nobody writes to this pipe, so a plain open for reading would wait for ever and the test
    // would hang.
    ASSERT_EQ(mkfifo(folder.Path("pipe").c_str(), 0600), 0);
    std::vector<uint8_t> piece(2);
    EXPECT_EQ(ReadFile(folder.Path("file")), (std::vector<uint8_t>{'a', 'b', 'c'}));
    // From offset 1 of three bytes, two are left, which just fill the piece.
    EXPECT_EQ(ReadFileRange(folder.Path("file"), 1, piece), 2u);
    for (const char* name : {"missing", "file/below", "folder", "pipe"}) {
        EXPECT_EQ(ReadFile(folder.Path(name)), std::nullopt) << name;
        EXPECT_EQ(ReadFileRange(folder.Path(name), 0, piece), std::nullopt) << name;
        // A path that cannot be read as a file is not the same as an empty file, so it does not
        // hold even zero bytes.
        EXPECT_FALSE(FileHolds(folder.Path(name), {})) << name;
    }
}

/// What the start looks at before it opens the saves' folder and the server's database: each trouble is named with
/// the path that stands in the way.
TEST_F(Configuration, WhatStandsInTheWayOfWritingIsNamedBeforeItIsTried) {
    Write("file", "abc");
    CreateFolders(folder.Path("folder/inside"));
    // The link points to itself, so following it never ends.
    ASSERT_EQ(symlink("loop", folder.Path("loop").c_str()), 0);
    CreateFolders(folder.Path("closed"));
    // The folder can be listed and entered but takes no new entries. It is opened again before the
    // fixture clears the scratch folder.
    chmod(folder.Path("closed").c_str(), 0500);
    const quorvel::Finally reopen([&] { chmod(folder.Path("closed").c_str(), 0700); });
    struct Case {
        const char* name;
        bool folder;
        const char* blocked;  ///< the path named; null for none
        FileTrouble trouble;
    };
    // A missing path is no trouble, as it can still be made. For "file/below" the path named is
    // "file", the part that is in the way, and not the whole path asked for.
    const Case cases[] = {
        {"file", false, nullptr, {}},
        {"missing", false, nullptr, {}},
        {"folder", true, nullptr, {}},
        {"folder", false, "folder", FileTrouble::NotAFile},
        {"file", true, "file", FileTrouble::NotAFile},
        {"loop", false, "loop", FileTrouble::LinkLoop},
        {"file/below", false, "file", FileTrouble::NotAFile},
    };
    for (const Case& test : cases) {
        const std::optional<FileFailure> failure = ExamineWritable(folder.Path(test.name), test.folder);
        ASSERT_EQ(failure.has_value(), test.blocked != nullptr) << test.name;
        // Also keeps the null `blocked` of the cases without trouble from being used as a path
        // below.
        if (!failure) continue;
        EXPECT_EQ(failure->path, folder.Path(test.blocked)) << test.name;
        EXPECT_EQ(failure->trouble, test.trouble) << test.name;
    }
    // Root passes over modes, so only the others see the closed folder closed.
    if (geteuid() != 0) {
        const std::optional<FileFailure> failure = ExamineWritable(folder.Path("closed/new"), false);
        ASSERT_TRUE(failure.has_value());
        // The new file does not exist yet, so the folder that refuses it is named.
        EXPECT_EQ(failure->path, folder.Path("closed"));
        EXPECT_EQ(failure->trouble, FileTrouble::Refused);
    }
}

TEST_F(Configuration, AFileHoldsExactlyItsBytesThroughoutALongFile) {
    // Longer than the pieces that the file is compared in, so that a difference after the first piece shows.
    std::vector<uint8_t> bytes(100'000);
    for (size_t i = 0; i < bytes.size(); i++) {
        // i * 7 alone repeats after 256 bytes, which would make the pieces alike. The second term
        // shifts it: byte 0 is 0, but byte 256 is 1792 + 1, cut to 1.
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    }
    WriteFile(folder.Path("long"), bytes);
    EXPECT_TRUE(FileHolds(folder.Path("long"), bytes));
    // Three near misses: the same length with one bit changed in the last byte, one byte less, and
    // one zero byte more. The last two agree with the file as far as both go, so the length has to
    // be compared too.
    std::vector<uint8_t> lastChanged = bytes;
    lastChanged.back() ^= 1;
    const std::vector<uint8_t> shorter(bytes.begin(), bytes.end() - 1);
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    const std::vector<uint8_t>* const others[] = {&lastChanged, &shorter, &longer};
    for (const std::vector<uint8_t>* other : others) {
        EXPECT_FALSE(FileHolds(folder.Path("long"), *other)) << other->size();
    }
    WriteFile(folder.Path("empty"), {});
    EXPECT_TRUE(FileHolds(folder.Path("empty"), {}));
    EXPECT_FALSE(FileHolds(folder.Path("empty"), shorter));
}

}  // namespace
}  // namespace host
