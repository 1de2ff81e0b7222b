#include "framework/base/byte_array_output_stream.h"
#include "framework/base/input_stream.h"
#include "framework/io/asset_reader.h"
#include "framework/io/encrypter.h"
#include "framework/io/io_fixture.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/stream_util.h"
#include "framework/text/language.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using ArchivesTest = IoTest;

struct Entry {
    String name;
    std::string content;
    int flag = 0;
};

Bytes MakeArchive(const std::vector<Entry>& entries) {
    ByteArrayOutputStream names, offsets, sizes, flags, data, archive;
    for (const Entry& entry : entries) {
        StreamUtil::WriteString(names, entry.name);
        StreamUtil::WriteInt(offsets, data.Size());
        StreamUtil::WriteInt(sizes, std::ssize(entry.content));
        StreamUtil::WriteByte(flags, entry.flag);
        StreamUtil::Write(data, FromText(entry.content), true);
    }
    for (const int64_t field : {int64_t{0}, data.Size(), std::ssize(entries)}) {
        StreamUtil::WriteInt(archive, field);
    }
    for (const ByteArrayOutputStream* section : {&names, &offsets, &sizes, &flags, &data}) {
        StreamUtil::Write(archive, section->ToByteArray());
    }
    return archive.ToByteArray();
}

TEST_F(ArchivesTest, DensityClassesLeaveNoGap) {
    for (const auto& [dpi, expected] :
         {std::pair{139, 0}, {140, 1}, {184, 1}, {189, 1}, {190, 2}, {249, 2}, {250, 3}}) {
        EXPECT_EQ(AssetReader::GetDensityClass(static_cast<float>(dpi) / 160.0f), expected) << dpi;
    }
}

TEST_F(ArchivesTest, TheBestVariantOfAPackagedFileWins) {
    const std::string language = Language::GetFolder().Utf8();
    for (const std::string& folder :
         std::vector<std::string>{"", language + "/", "drawable-ldpi/", "drawable-xhdpi/", "drawable-hdpi/",
                                  "drawable-mdpi/", "drawable-mdpi/" + language + "/"}) {
        folders_.Package("img/" + folder + "a.png", FromText(folder));
        EXPECT_EQ(ToText(AssetReader::GetData("img/a.gif")), folder);
    }
    EXPECT_TRUE(AssetReader::GetData("img/missing.png").IsNull());
    EXPECT_TRUE(AssetReader::GetData("../Data/img/a.png").IsNull());
}

TEST_F(ArchivesTest, OnlyTopLevelDataFilesAreUnscrambled) {
    Encrypter::SetEncryptionKey(FromHex("20"));
    AssetReader::SetSecurity(nullptr, true);
    for (const auto& [name, expected] : {std::pair{"t.dat", "a"}, {"t.bytes", "a"}, {"t.txt", "A"}, {"d/t.dat", "A"}}) {
        folders_.Package(name, FromText("A"));
        EXPECT_EQ(ToText(AssetReader::GetData(name)), expected) << name;
    }
}

TEST_F(ArchivesTest, EntriesAreFoundWithoutRegardToCase) {
    JarInflater jar(MakeArchive({{"A.png", "first"},
                                 {"b.txt", "plain"},
                                 {"drawable-mdpi/B.txt", "variant"},
                                 {"a.png", "second"},
                                 {"packed", "x", JarInflater::FLAG_DEFLATE}}));
    EXPECT_THAT(jar.GetFiles(), ElementsAre("a.png", "b.txt", "drawable-mdpi/b.txt", "packed"));
    EXPECT_EQ(ToText(jar.GetData(" A.gif")), "second");
    EXPECT_EQ(ToText(StreamUtil::Read(*jar.GetInputStream("b.txt"))), "variant");
    EXPECT_THROW(jar.GetData("packed"), Exception);
    jar.Close();
    EXPECT_EQ(jar.GetSize("a.png"), -1);
    EXPECT_TRUE(jar.GetData("a.png").IsNull());
}

TEST_F(ArchivesTest, LooseFilesOfAFolderWinOverItsArchive) {
    folders_.Package("map/map.dat", MakeArchive({{"info.csv", "entry"}, {"course.bin", "entry"}}));
    folders_.Package("map/info.csv", FromText("loose"));
    folders_.Package("map/table.txt", FromText("table"));
    const JarInflater jar(String("map"));
    for (const auto& [name, expected] :
         {std::pair{"info.csv", "loose"}, {"course.bin", "entry"}, {"table.inf", "table"}}) {
        EXPECT_TRUE(jar.Exist(name)) << name;
        EXPECT_EQ(ToText(jar.GetData(name)), expected);
    }
    EXPECT_FALSE(jar.Exist("missing"));
}

TEST_F(ArchivesTest, AModulesArchiveCanBeOverriddenOrPackaged) {
    const Bytes archive = MakeArchive({{"a.png", "built in"}, {"b.png", "built in"}});
    const std::vector<EmbeddedResource> module = {{"module.res.kit.dat.bytes", archive}};
    folders_.Package("lib/kit/a.png", FromText("custom"));
    const JarInflater embedded(module, "kit.dat");
    EXPECT_EQ(ToText(embedded.GetData("a.png")), "custom");
    EXPECT_EQ(ToText(embedded.GetData("b.png")), "built in");

    EXPECT_THAT([] { JarInflater({}, "kit.dat"); }, ThrowsText<Exception>("No resource assmbly. \"kit.dat\""));
    folders_.Package("kit.dat", archive);
    EXPECT_EQ(ToText(JarInflater({}, "kit.dat").GetData("a.png")), "built in");
}

TEST_F(ArchivesTest, SurvivesDamagedArchives) {
    FeedDamagedCopies(MakeArchive({{"a.png", "picture"}, {"sub/b.txt", ""}, {"c", "text"}}), [](const Bytes& data) {
        const JarInflater jar(data);
        for (const String& name : jar.GetFiles()) {
            jar.GetData(name);
        }
    });
}

}  // namespace
}  // namespace quorvel
