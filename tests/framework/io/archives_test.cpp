/*
 * Checks how packaged files and archives are found and read, with inputs built on the spot.
 * MakeArchive lays out an archive, which then reaches JarInflater as bytes, as a stream, as a
 * packaged file or folder, or as an embedded resource; loose files go through `folders_` to
 * AssetReader. A lookup tries variants of the asked name in order, so files that compete for a
 * name get different contents, and the text read tells which one won. The encryption key and the
 * loaded name list belong to the process, not to a reader: the key is set before anything
 * scrambled is read, and the name list gets a process to itself.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/input_stream.h"
#include "framework/io/asset_reader.h"
#include "framework/io/encrypter.h"
#include "framework/io/io_fixture.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/stream_util.h"
#include "framework/io/version_code.h"
#include "framework/text/language.h"
#include "host/files.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using ArchivesTest = IoTest;

struct Entry {
    String name;
    std::string content;
    int flag = 0;
    /// What the index gives as the entry's size, when not its length.
    std::optional<int> indexSize;
};

Bytes MakeArchive(const std::vector<Entry>& entries) {
    ByteArrayOutputStream names, offsets, sizes, flags, data, archive;
    for (const Entry& entry : entries) {
        StreamUtil::WriteString(names, entry.name);
        // Taken before the entry is written, so it points at the entry's length word rather than
        // at its content.
        StreamUtil::WriteInt(offsets, data.Size());
        StreamUtil::WriteInt(sizes, entry.indexSize.value_or(static_cast<int>(std::ssize(entry.content))));
        StreamUtil::WriteByte(flags, entry.flag);
        // With `true` the length goes in front as a big-endian int, so "text" takes 4 + 4 = 8
        // bytes.
        StreamUtil::Write(data, FromText(entry.content), true);
    }
    // The header is three ints: zero, the size of the data block and the number of entries. The
    // tests that damage single fields count on this order and on the sections following without
    // lengths of their own.
    for (const int64_t field : {int64_t{0}, data.Size(), std::ssize(entries)}) {
        StreamUtil::WriteInt(archive, field);
    }
    for (const ByteArrayOutputStream* section : {&names, &offsets, &sizes, &flags, &data}) {
        StreamUtil::Write(archive, section->ToByteArray());
    }
    return archive.ToByteArray();
}

TEST_F(ArchivesTest, DensityClassesKeepThePreviousOneBetweenMediumAndHigh) {
    for (const auto& [dpi, expected] :
         {std::pair{139, 0}, {140, 1}, {179, 1}, {180, 0}, {184, 0}, {189, 0}, {190, 2}, {249, 2}, {250, 3}}) {
        // The argument is a scale on 160 dpi, so 184 dpi is 1.15. From 180 to 189 dpi the previous
        // class is kept, which gives 0 when none is passed in.
        EXPECT_EQ(AssetReader::GetDensityClass(static_cast<float>(dpi) / 160.0f), expected) << dpi;
    }
    EXPECT_EQ(AssetReader::GetDensityClass(1.15f, AssetReader::DPI_HDPI), AssetReader::DPI_HDPI);
    EXPECT_EQ(AssetReader::GetDensityClass(1.5f, AssetReader::DPI_MDPI), AssetReader::DPI_HDPI);
}

TEST_F(ArchivesTest, TheBestVariantOfAPackagedFileWins) {
    const std::string language = Language::GetFolder().Utf8();
    for (const std::string& folder :
         std::vector<std::string>{"", language + "/", "drawable-ldpi/", "drawable-xhdpi/", "drawable-hdpi/",
                                  "drawable-mdpi/", "drawable-mdpi/" + language + "/"}) {
        // The folders run from the weakest to the strongest and earlier files stay in place, so
        // each new file must win over all before it; its content is its folder's name.
        folders_.Package("img/" + folder + "a.png", FromText(folder));
        EXPECT_EQ(ToText(AssetReader::GetData("img/a.gif")), folder);
    }
    EXPECT_TRUE(AssetReader::GetData("img/missing.png").IsNull());
    EXPECT_TRUE(AssetReader::GetData("../Data/img/a.png").IsNull());
}

TEST_F(ArchivesTest, AVariantKeepsTheFoldersAndLeafOfItsNameEachTrimmed) {
    const auto variants = [](const String& file, bool lowerCase) {
        std::vector<std::u16string> found;
        AssetReader::VisitAccessFiles(file, lowerCase, [&](std::u16string_view variant) {
            found.emplace_back(variant);
            // Answering false asks for the next variant, so the whole list is collected in order.
            return false;
        });
        return found;
    };
    struct Case {
        String asked;
        String clean;  // The same name without spaces or controls around its pieces.
        String lower;
    };
    for (const auto& [asked, clean, lower] : std::vector<Case>{
             {"img/A.gif", "img/A.png", "img/a.png"},
             {" img / sub\t/A.png\n", "img/sub/A.png", "img/sub/a.png"},
             {"A.png", "A.png", "a.png"},
             {" A.png", "A.png", "a.png"},
             {"img//\u00c4.png", "img//\u00c4.png", "img//\u00e4.png"},
             {"img/ /x", "img//x", "img//x"},
             {"img/", "img/", "img/"},
             {"", "", ""},
         }) {
        const std::vector<std::u16string> plain = variants(asked, false);
        ASSERT_FALSE(plain.empty()) << asked.Utf8();
        // The name itself is the last resort, after every variant folder, with `.gif` turned into
        // `.png`.
        EXPECT_EQ(plain.back(), clean.Units()) << asked.Utf8();
        EXPECT_EQ(variants(asked, true).back(), lower.Units()) << asked.Utf8();
        // Every variant puts its folders between the name's folders and its leaf, trimmed or not.
        EXPECT_EQ(plain, variants(clean, false)) << asked.Utf8();
        EXPECT_EQ(variants(asked, true), variants(lower, true)) << asked.Utf8();
        // Without a slash this is -1, and the two pieces below become nothing and the whole name,
        // so "A.png" needs no case of its own.
        const int slash = clean.LastIndexOf(u'/');
        for (const std::u16string& variant : plain) {
            EXPECT_TRUE(variant.starts_with(clean.Units().substr(0, slash + 1))) << asked.Utf8();
            EXPECT_TRUE(variant.ends_with(clean.Units().substr(slash + 1))) << asked.Utf8();
        }
    }
    EXPECT_THAT(AssetReader::GetAccessFilesList("img/a.png")[0].Utf8(), testing::StartsWith("img/drawable-"));
}

TEST_F(ArchivesTest, ANameIsFoundAsGivenOrWithoutItsLastExtension) {
    for (const char* file : {"snd/bell", "snd/bell.wav", "v1.2/notes", "img/caf\u00e9", "img/\u8eca.png", ".hidden"}) {
        folders_.Package(file, FromText(file));
    }
    // A link counts as what it leads to.
    const std::string data = host::GetPackageFolder() + "/Data/";
    std::filesystem::create_symlink(data + "snd/bell", data + "snd/chime.wav");
    std::filesystem::create_symlink(data + "v1.2", data + "snd/folder");
    // Too large for an array: nothing is read of it, and it is not packaged.
    std::ofstream(data + "huge.bin").close();
    // 2^31 bytes is one more than an int length can count; resizing sets the size without writing
    // the content.
    std::filesystem::resize_file(data + "huge.bin", uint64_t{1} << 31);
    // A file found by its whole name that cannot be read counts as none, and the name without its extension is tried.
    std::ofstream(data + "snd/vast.wav").close();
    std::filesystem::resize_file(data + "snd/vast.wav", uint64_t{1} << 31);
    folders_.Package("snd/vast", FromText("snd/vast"));
    struct Case {
        String asked;
        std::string found;  // "null": not packaged
    };
    // The whole name is tried first and then the name less one extension: "snd/bell.ogg" falls
    // back to "snd/bell", and "v1.2/notes.txt" loses only ".txt". A dot in a folder's name starts
    // no extension, and a folder does not count as a file.
    for (const auto& [asked, found] : std::vector<Case>{
             {"snd/bell.wav", "snd/bell.wav"},
             {"snd/bell.ogg", "snd/bell"},
             {"snd/bell", "snd/bell"},
             {"  snd/bell.wav ", "snd/bell.wav"},
             {"v1.2/notes", "v1.2/notes"},
             {"v1.2/notes.txt", "v1.2/notes"},
             {"v1.2", "null"},
             {"v1.2/missing", "null"},
             {"img/caf\u00e9.png", "img/caf\u00e9"},
             {"img/\u8eca.png", "img/\u8eca.png"},
             {"img/\u8eca.png.bak", "img/\u8eca.png"},
             {".hidden", ".hidden"},
             {".hidden.txt", ".hidden"},
             {"../Data/snd/bell", "null"},
             {"snd/../snd/bell", "null"},
             {"snd/chime.wav", "snd/bell"},
             {"snd/folder", "null"},
             {"snd/folder.txt", "null"},
             {"snd/folder/notes", "v1.2/notes"},
             {"huge.bin", "null"},
             {"snd/vast.wav", "snd/vast"},
             {"snd\\bell.wav", "null"},
         }) {
        // Answered by asking for each file, and from listings of the folders.
        for (const bool listed : {false, true}) {
            // Lookups use folder listings for as long as this object lives, so it is made only for
            // the second pass and ends with it.
            std::optional<AssetReader::ListedFolders> listing;
            if (listed) listing.emplace();
            EXPECT_EQ(ToText(AssetReader::GetData(asked)), found) << asked.Utf8() << (listed ? ", listed" : "");
            EXPECT_EQ(AssetReader::Exist(asked), found != "null") << asked.Utf8() << (listed ? ", listed" : "");
        }
    }
    // An archive opened in place is found by the same names as its bytes.
    EXPECT_TRUE(AssetReader::PackagedFile::Open("snd/bell.wav"));
    EXPECT_FALSE(AssetReader::PackagedFile::Open("snd\\bell.wav"));
    EXPECT_EQ(AssetReader::PackagedFile::Open("snd/vast.wav")->Size(), 8);
}

TEST_F(ArchivesTest, OnlyTopLevelDataFilesAreUnscrambled) {
    // Under this key `A` (0x41) unscrambles to `a` (0x61), so the case of the letter read tells
    // whether the file was unscrambled.
    Encrypter::SetEncryptionKey(FromHex("20"));
    AssetReader::SetSecurity(nullptr, true);
    for (const auto& [name, expected] : {std::pair{"t.dat", "a"}, {"t.bytes", "a"}, {"t.txt", "A"}, {"d/t.dat", "A"}}) {
        folders_.Package(name, FromText("A"));
        EXPECT_EQ(ToText(AssetReader::GetData(name)), expected) << name;
    }
}

TEST_F(ArchivesTest, EntriesAreFoundWithoutRegardToCase) {
    // Names are compared in lower case, so `a.png` takes the place of `A.png` and the list shows
    // it once; a variant inside the archive also wins over the plain entry.
    JarInflater jar(MakeArchive({{"A.png", "first"},
                                 {"b.txt", "plain"},
                                 {"drawable-mdpi/B.txt", "variant"},
                                 {"a.png", "second"},
                                 {"packed", "x", JarInflater::FLAG_DEFLATE}}));
    EXPECT_THAT(jar.GetFiles(), ElementsAre("a.png", "b.txt", "drawable-mdpi/b.txt", "packed"));
    EXPECT_EQ(ToText(jar.GetData(" A.gif")), "second");
    EXPECT_EQ(ToText(StreamUtil::Read(*jar.GetInputStream("b.txt"))), "variant");
    // The content `x` is no deflated stream, so the flag makes the read fail instead of returning
    // it raw.
    EXPECT_THROW(jar.GetData("packed"), Exception);
    jar.Close();
    // A closed archive answers as if it had no entries rather than throwing.
    EXPECT_EQ(jar.GetSize("a.png"), -1);
    EXPECT_TRUE(jar.GetData("a.png").IsNull());
}

TEST_F(ArchivesTest, AVersionedRecordIsReadFromAnEntryOrIsNull) {
    // The length is given because the text starts with zero bytes: four bytes hold the version 2,
    // and `x` follows.
    const JarInflater jar(MakeArchive({{"record", std::string("\0\0\0\2x", 5)}}));
    const Ref<VersionCode> code = Make<VersionCode>(3);
    EXPECT_FALSE(code->OpenRead(jar, "absent"));
    // A missing record leaves the version as it was; a record that is read replaces it and leaves
    // the stream just behind the four bytes.
    EXPECT_EQ(code->Version(), 3);
    const Ref<ByteArrayInputStream> record = code->OpenRead(jar, "record");
    ASSERT_TRUE(record);
    EXPECT_EQ(code->Version(), 2);
    EXPECT_EQ(ToText(StreamUtil::Read(*record)), "x");
}

TEST_F(ArchivesTest, TheIndexSizeDecidesWhetherAnEntryIsPackedOrThere) {
    // An index size of -1 hides an entry from GetData but not from GetInputStream, and a size of 0
    // means stored as it is, whatever the deflate flag says.
    JarInflater jar(MakeArchive(
        {{"unsized", "kept", 0, -1}, {"stored", "whole", JarInflater::FLAG_DEFLATE, 0}, {"sized", "text", 0, 9}}));
    EXPECT_EQ(jar.GetSize("unsized"), -1);
    EXPECT_TRUE(jar.GetData("unsized").IsNull());
    EXPECT_EQ(ToText(StreamUtil::Read(*jar.GetInputStream("unsized"))), "kept");
    EXPECT_EQ(ToText(jar.GetData("stored")), "whole");
    // The entry's own length word, not the index, says how much is read.
    EXPECT_EQ(jar.GetSize("sized"), 9);
    EXPECT_EQ(ToText(jar.GetData("sized")), "text");

    const JarInflater empty(MakeArchive({}));
    EXPECT_EQ(empty.GetFiles().Length(), 0);
    EXPECT_FALSE(empty.Exist("sized"));
}

TEST_F(ArchivesTest, LooseFilesOfAFolderWinOverItsArchive) {
    folders_.Package("map/map.dat", MakeArchive({{"info.csv", "entry"}, {"course.bin", "entry"}}));
    folders_.Package("map/info.csv", FromText("loose"));
    folders_.Package("map/table.txt", FromText("table"));
    // Opened by folder name, the archive is the file named after the folder's last part:
    // map/map.dat here, pack/kit/kit.dat below.
    const JarInflater jar(String("map"));
    for (const auto& [name, expected] :
         {std::pair{"info.csv", "loose"}, {"course.bin", "entry"}, {"table.inf", "table"}}) {
        EXPECT_EQ(ToText(jar.GetData(name)), expected);
    }
    // Only loose files exist for a folder: an entry of its archive file is read but does not count.
    EXPECT_TRUE(jar.Exist("info.csv"));
    EXPECT_TRUE(jar.Exist("table.inf"));
    EXPECT_FALSE(jar.Exist("course.bin"));
    EXPECT_EQ(jar.GetSize("course.bin"), 5);
    EXPECT_FALSE(jar.Exist("missing"));
    // A loose file under the name with ".bytes" also comes before the entry, as the stream of it does.
    folders_.Package("map/course.bin.bytes", FromText("loose bytes"));
    EXPECT_EQ(ToText(jar.GetData("course.bin")), "loose bytes");

    folders_.Package("pack/kit/kit.dat", MakeArchive({{"a.png", "nested"}}));
    EXPECT_EQ(ToText(JarInflater(String("pack/kit")).GetData("a.png")), "nested");
}

/// The name list is loaded once in a process, so a package that has one is read in a process of its own.
class NameListDeathTest : public IoTest {
protected:
    // In this style the child process starts the test program afresh and runs this test up to the
    // EXPECT_EXIT, so it loads a name list that no other test has loaded.
    NameListDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    /// Exits with 0 when every name answered as it should, else with the number of the first that did not.
    [[noreturn]] static void ReadAndExit() {
        const auto check = [](int number, bool answered) {
            // Leaves at once with the number as exit code, without running destructors or exit
            // handlers of the child.
            if (!answered) std::_Exit(number);
        };
        try {
            check(1, AssetReader::Exist("kept.txt") && AssetReader::Exist("kept"));
            // Once there is a list it alone decides: this file is there but counts as missing, and
            // lost.png is not there but counts as existing.
            check(2, !AssetReader::Exist("unlisted.txt"));
            check(3, ToText(StreamUtil::Read(*AssetReader::GetInputStream("kept.txt"))) == "kept");
            check(4, AssetReader::GetInputStream("unlisted.txt") == nullptr);
            check(5, AssetReader::Exist("lost.png"));
            bool failed = false;
            try {
                AssetReader::GetInputStream("lost.png");
            } catch (const NullReferenceException&) {
                failed = true;
            }
            check(6, failed);
            // A folder's loose file that is listed but not there leaves the entry of its archive to be read.
            const JarInflater jar(String("map"));
            check(7, ToText(StreamUtil::Read(*jar.GetInputStream("info.csv"))) == "entry");
        } catch (const Exception& error) {
            std::fputs(error.ToString().Utf8().c_str(), stderr);
            std::_Exit(99);
        }
        std::_Exit(0);
    }
};

TEST_F(NameListDeathTest, AListedFileThatNoVariantHoldsFailsAsAStreamOverNothing) {
    // Spaces around a name and empty lines must be dropped; lost.png and map/info.csv are listed
    // but not created.
    folders_.Package("filelist", FromText(" kept.txt \nlost.png\n\nmap/map.dat\nmap/info.csv\n"));
    folders_.Package("kept.txt", FromText("kept"));
    folders_.Package("unlisted.txt", FromText("unlisted"));
    folders_.Package("map/map.dat", MakeArchive({{"info.csv", "entry"}}));
    EXPECT_EXIT(ReadAndExit(), testing::ExitedWithCode(0), "");
}

/// Enough entries with long enough names that the index outgrows the first piece of the file that is read for it.
std::vector<Entry> ManyEntries() {
    std::vector<Entry> entries;
    for (int i = 0; i < 700; i++) {
        // Lengths go from 0 to 96 * 3 = 288 random bytes, and the number at the end keeps each
        // content non-empty.
        const std::string content = ToText(RandomBytes(i % 97 * 3, i)) + std::to_string(i);
        // Names of 41 to 43 characters add up to about 30,000 for 700 entries.
        entries.push_back({Concat("stage/entry-", i, "-with-a-name-long-enough.png"), content});
    }
    return entries;
}

TEST_F(ArchivesTest, APackagedArchiveReadsAsItsWholeBytesDo) {
    const Bytes archive = MakeArchive(ManyEntries());
    // Encode scrambles in place, so it gets a copy and `archive` stays readable for the
    // comparison.
    const Bytes scrambled = archive.Clone();
    Encrypter::SetEncryptionKey(FromHex("5A 13 C7"));
    AssetReader::SetSecurity(nullptr, true);
    Encrypter::Encode(scrambled);
    folders_.Package("map.dat", scrambled);

    const JarInflater whole(archive);
    const JarInflater packaged(String("map"));
    for (const String& name : whole.GetFiles()) {
        EXPECT_EQ(ToHex(packaged.GetData(name)), ToHex(whole.GetData(name))) << name.Utf8();
        EXPECT_EQ(packaged.GetSize(name), whole.GetSize(name));
    }
    EXPECT_TRUE(packaged.GetData("missing.png").IsNull());
}

TEST_F(ArchivesTest, AModulesArchiveCanBeOverriddenOrPackaged) {
    const Bytes archive = MakeArchive({{"a.png", "built in"}, {"b.png", "built in"}});
    // The resource is found by "kit.dat" although its full name has a prefix and ends in ".bytes".
    const std::vector<EmbeddedResource> module = {{"module.res.kit.dat.bytes", archive}};
    folders_.Package("lib/kit/a.png", FromText("custom"));
    const JarInflater embedded(module, "kit.dat");
    EXPECT_EQ(ToText(embedded.GetData("a.png")), "custom");
    EXPECT_EQ(ToText(embedded.GetData("b.png")), "built in");
    // Only a custom folder's names may be written with backslashes.
    EXPECT_EQ(ToText(AssetReader::GetCustomResource("lib", "kit\\a.png")), "custom");
    EXPECT_TRUE(AssetReader::GetData("lib\\kit\\a.png").IsNull());

    EXPECT_THAT([] { JarInflater({}, "kit.dat"); }, ThrowsText<Exception>("No resource assmbly. \"kit.dat\""));
    // With no matching resource the packaged file of that name is the fallback, so the call that
    // just threw now succeeds.
    folders_.Package("kit.dat", archive);
    EXPECT_EQ(ToText(JarInflater({}, "kit.dat").GetData("a.png")), "built in");
}

TEST_F(ArchivesTest, AnArchiveCutShortEndsAsAStreamDoes) {
    const Bytes archive = MakeArchive({{"a.png", "picture"}});
    // Drops the last byte of the data block, which is enough to fail while opening, before any
    // entry is asked for.
    const Bytes cut = Bytes::From(archive.Span(0, archive.Length() - 1));
    EXPECT_THROW(JarInflater{cut}, EOFException);
    ByteArrayInputStream stream(cut);
    EXPECT_THROW(JarInflater{stream}, EOFException);
}

TEST_F(ArchivesTest, SurvivesDamagedArchives) {
    FeedDamagedCopies(MakeArchive({{"a.png", "picture"}, {"sub/b.txt", ""}, {"c", "text"}}), [](const Bytes& data) {
        const JarInflater jar(data);
        for (const String& name : jar.GetFiles()) {
            jar.GetData(name);
        }
    });
}

/// A copy of `data` with the big-endian int at `at` (from the end when negative) replaced.
Bytes WithInt(const Bytes& data, int at, int value) {
    const Bytes copy = data.Clone();
    const int start = at < 0 ? data.Length() + at : at;
    for (int i = 0; i < 4; i++) {
        // Highest byte first: shifts of 24, 16, 8 and 0. The unsigned cast gives -1 as four 0xFF
        // bytes.
        copy[start + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (24 - 8 * i));
    }
    return copy;
}

TEST_F(ArchivesTest, RefusesDamagedPackagedArchives) {
    // Written without the care of a save, which would make many copies slow.
    folders_.Package("map.dat", Bytes(0));
    const std::string path = host::GetPackageFolder() + "/Data/map.dat";
    const auto reads = [&](const Bytes& data) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the archive is opened.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data.Span().data()), data.Length());
        try {
            const JarInflater jar(String("map"));
            return ToText(jar.GetData("a.png")) + "," + ToText(jar.GetData("c"));
        } catch (const Exception&) {
            return std::string("refused");
        }
    };
    // The data block ends the archive: the entries' offsets and sizes (8 bytes each), their flags, then each entry's
    // length and bytes, "c" last.
    const Bytes valid = MakeArchive({{"a.png", "picture"}, {"c", "text"}});
    ASSERT_EQ(reads(valid), "picture,text");
    for (int length = 0; length < valid.Length(); length++) {
        EXPECT_EQ(reads(Bytes::From(valid.Span(0, length))), "refused") << length;
    }
    constexpr int DATA_SIZE = 4;
    // From the end: 19 bytes of data (4 + 7 for the picture, 4 + 4 for the text), 2 flags, 8 bytes
    // of sizes and the 4 of the offset itself.
    constexpr int OFFSET_OF_C = -(19 + 2 + 8 + 4);
    constexpr int LENGTH_OF_C = -8;
    // The data block has 19 bytes, so each positive value sits just outside what is allowed: a
    // size of 20, an offset of 19 with no room for a length word, a length of 5 where 4 bytes
    // remain.
    for (const auto& [at, value] : {std::pair{DATA_SIZE, 20},
                                    {DATA_SIZE, -1},
                                    {OFFSET_OF_C, 19},
                                    {OFFSET_OF_C, 20},
                                    {OFFSET_OF_C, -1},
                                    {LENGTH_OF_C, 5},
                                    {LENGTH_OF_C, -2}}) {
        EXPECT_EQ(reads(WithInt(valid, at, value)), "refused") << at << " " << value;
    }
    // A length that is too short still fits the block, so it is obeyed and the last letter is
    // lost.
    EXPECT_EQ(reads(WithInt(valid, LENGTH_OF_C, 3)), "picture,tex");
    // A null data block is an archive without data.
    EXPECT_EQ(reads(WithInt(MakeArchive({}), DATA_SIZE, -1)), "null,null");
}

}  // namespace
}  // namespace quorvel
