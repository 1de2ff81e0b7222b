/*
 * Feeds small text lists to the lineup manager and checks which entries it keeps, what weight and
 * link they get, which games it draws and how show counts are saved. A list reaches the manager in
 * two ways: compressed and loaded directly, for a look at one entry, or packed with pictures into
 * lineup.dat, which Start and CheckShowableLineup then use. Both rest on the app list that the
 * fixture stores and loads first. The update flag and the clock are shared by the whole process,
 * so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/io/compressor.h"
#include "framework/io/encrypter.h"
#include "framework/io/stream_util.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/render/resource_fixture.h"
#include "game/online/lineup_manager.h"
#include "runtime/clock.h"
#include "service/quorvel_base.h"
#include "support/config_scope.h"
#include "support/scratch_folders.h"

namespace game {
namespace {

class Lineup : public testing::Test {
protected:
    // The members below are built before this body runs, so both scopes are in place when the
    // program id and the files change. Games 40000 and -4 are marked 1 like the usable ones, so a
    // refusal of them has to come from the number itself.
    Lineup() {
        Config::PID = 25;
        ByteArrayOutputStream os;
        StreamUtil::WriteInt(os, 1);
        StreamUtil::WriteString(os, "0,12\n1,1\n2,1\n3,-1\n25,1\n40000,1\n-4,1");
        const Bytes apps = os.ToByteArray();
        Encrypter::Encode(apps);
        Storage::Write(Storage::MEDIA_DATAFOLDER, false, "app/list.bin", apps);
        QuorvelBase::GetInstance().LoadAppList();
    }

    /// The entry of a list of one line, if it is usable.
    static Ref<LineupData> Parse(const std::string& line) {
        // Gives null when no entry was kept. Callers that go straight to a method of the result
        // rely on a line that is accepted.
        LineupManager lineup;
        lineup.GetLineups();  // builds the store-link template; without the packaged archive it lists nothing
        lineup.LoadLineupList(Compressor::Compress(Bytes::From(line)));
        return lineup.GetLineups().empty() ? nullptr : lineup.GetLineups().front();
    }

    /// Packages a list whose games each have a picture, and asks the server for none.
    void PackageList(const std::string& list, const std::vector<int>& games) {
        QuorvelBase::IsUpdateLineup = false;
        std::vector<std::pair<std::string, Bytes>> files = {{"list.bin", Compressor::Compress(Bytes::From(list))}};
        for (const int game : games) {
            files.emplace_back("gm" + std::to_string(game) + ".png", test::PngOf({"R"}));
        }
        folders.Package("lineup.dat", test::ArchiveOf(files));
    }

    ~Lineup() override {
        // Set back after each test, including those that never switched it off.
        QuorvelBase::IsUpdateLineup = true;
        Clock::UseReal();
    }

    test::ConfigScope config;
    test::ScratchFolders folders;
};

TEST_F(Lineup, AGameHasItsOwnWeightOrTheDefault) {
    // The program is game 25. Here its own weight is -1, so the default 5 holds; in the next list
    // the 3 belongs to game 24 and 25 gets 8.
    EXPECT_EQ(Parse("1\tFun@id@@0@0,5&25,-1")->GetRatio(), 5);
    EXPECT_EQ(Parse("1\tFun@id@@0@0,5&24,3&25,8")->GetRatio(), 8);
}

TEST_F(Lineup, AnEmptyLineLosesNothing) {
    const Ref<LineupData> entry = Parse("\n1\tFun@id@@0@0,5\n\n");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetRatio(), 5);
}

TEST_F(Lineup, UnusableAndUnsafeEntriesAreLeftOut) {
    // In turn: a game marked -1 in the app list, the program itself, an empty id, two numbers out
    // of range, a picture name that climbs out of its folder, one with a colon, and a line with
    // too few fields.
    for (const char* line : {"3\tFun@id@@0@0,5", "25\tFun@id@@0@0,5", "1\tFun@@@0@0,5", "40000\tFun@id@@0@0,5",
                             "-4\tFun@id@@0@0,5", "1\tFun@id@/../../rs/0001@0@0,5", "1\tFun@id@c:x@0@0,5", "1\tFun"}) {
        EXPECT_FALSE(Parse(line)) << line;
    }
}

TEST_F(Lineup, OnlyALinkThatBeginsAsAWebAddressIsOpenedAsOne) {
    EXPECT_EQ(Parse("1\tFun@http://a.example/@@0@0,5")->GetURL(), "http://a.example/");
    EXPECT_TRUE(Parse("1\tFun@https://a.example/@@0@0,5")->GetURL().StartsWith("market://details?id=https://"));
    EXPECT_TRUE(Parse("1\tFun@file:///x?http://@@0@0,5")->GetURL().StartsWith("market://details?id="));
    const String package = QuorvelPlugin::GetPackageName();
    EXPECT_EQ(
        Parse("1\tFun@org.example.fun@@0@0,5")->GetURL(),
        "market://details?id=org.example.fun&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_content%3D" +
            package.Substring(package.LastIndexOf(u'.') + 1) + "_title%26utm_campaign%3Dbanner");
}

TEST_F(Lineup, ShowCountsSurviveTheSaveAndATruncatedBlockFails) {
    LineupManager lineup;
    // Two bytes give the number of counts, 3, and one byte follows for each: 1, 0 and 200. The
    // shorter block below promises three and holds one.
    const Bytes block = {0, 3, 1, 0, 200};
    lineup.Load(block);
    EXPECT_TRUE(lineup.Write().SameElements(block));
    EXPECT_THROW(lineup.Load(Bytes{0, 3, 1}), Exception);
}

TEST_F(Lineup, EveryGameOfTheListGetsAShowCount) {
    PackageList("1\tFun@id@@0@0,5\n7\n", {1});
    LineupManager lineup;
    lineup.Start(1);
    ASSERT_TRUE(lineup.CheckShowableLineup());
    // The highest game number is 7, so there are eight counts, for 0 to 7, even though the line of
    // game 7 has no other fields. Only game 1 was shown, which makes index 1 a 1.
    EXPECT_TRUE(lineup.Write().SameElements(Bytes{0, 8, 0, 1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Lineup, EveryGameCanBeDrawnWhenTheWeightsPassTheIntRange) {
    // The weights add up to 4294967294, twice the largest int. A sum kept in 32 bits would wrap to
    // -2 and spoil the draw.
    PackageList("1\tOne@id@@0@0,2147483647\n2\tTwo@id@@0@0,2147483647", {1, 2});
    std::set<int> drawn;
    for (int seed = 0; seed < 16; seed++) {
        // Each turn has another seed and a new manager, so neither the draw nor the show counts of
        // one turn lead the next.
        Clock::UseVirtual(1'700'000'000'000, seed);
        LineupManager lineup;
        lineup.Start(1);
        ASSERT_TRUE(lineup.CheckShowableLineup());
        drawn.insert(lineup.GetShowableLineups()[0]->GetGameId());
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2}));
}

}  // namespace
}  // namespace game
