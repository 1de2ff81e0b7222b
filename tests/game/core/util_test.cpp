/*
 * Checks the game's shared helpers against fixed expected values: random choice, table parsing,
 * array edits, number formatting, soft keys, text measuring, the counted stream reader and the
 * build settings. Array results pass through Values, so that gtest compares and prints them as
 * plain vectors. Several cases work on static state: the random generator is seeded through
 * scopes, the soft labels are cleared by a Finally, and the settings are overwritten under a
 * ConfigScope. Refused input is expected as a thrown exception or as an index of -1, depending on
 * the helper.
 */
#include "game/core/util.h"

#include <gtest/gtest.h>

#include "framework/app/canvas.h"
#include "game/core/app_data.h"
#include "game/core/exchange_sort.h"
#include "game/core/my_config.h"
#include "game/core/numbers.h"
#include "game/core/soft_labels.h"
#include "game/core/string_array_stream.h"
#include "support/config_scope.h"

namespace game {
namespace {

using Ints = std::vector<int>;

template <class T>
std::vector<T> Values(const Array<T>& array) {
    return std::vector<T>(array.begin(), array.end());
}

// Advances the shared generator by count draws. With a bound of 1000, two different sequences of
// eight have practically no chance of matching.
Ints Draws(int count) {
    Ints draws(count);
    std::ranges::generate(draws, [] { return Util::Random(1000); });
    return draws;
}

TEST(Random, ASeededScopeRepeatsButWhatFollowsItDoesNot) {
    std::array<Ints, 2> inside;
    std::array<Ints, 2> after;
    for (const int run : {0, 1}) {
        // The seeds 7 and 8 give the two runs different outer states, which the scope must hide
        // while it lives and bring back when it ends.
        Util::Randomize(run + 7);
        {
            const Util::SeededScope scope(0);
            inside[run] = Draws(8);
        }
        // Drawn after the scope has closed: if its seed leaked out, both runs would continue alike
        // and the last check would fail.
        after[run] = Draws(8);
    }
    EXPECT_EQ(inside[0], inside[1]);
    EXPECT_NE(after[0], after[1]);
}

TEST(Random, ChoicesFollowTheirWeights) {
    // A fixed seed makes the counts below repeatable, so the tolerance cannot fail by chance on
    // some runs.
    const Util::SeededScope scope(1);
    std::array<int, 4> hits{};
    for (int draw = 0; draw < 4000; draw++) {
        // The weights add up to 4, so index 1 should take three quarters of the 4000 draws, 3000.
        // The margin of 150 is more than five standard deviations of about 27.
        At(hits, Util::RandomChoice(Array<int>{0, 3, 0, 1}))++;
        // The last argument selects the column: column 1 holds the weights 0 and 2, so row 1 must
        // win. Column 0 would give row 0.
        ASSERT_EQ(Util::RandomChoice(Array<Array<int>>{{5, 0}, {0, 2}}, 1), 1);
        ASSERT_EQ(Util::RandomChoice(Vector<String>{"", "ab", ""}, [](const String& s) { return s.Length(); }), 1);
        // A bound that is not positive is still accepted: -5 must give a value under 5, and 0 a
        // value that is not negative.
        ASSERT_LT(Util::Random(-5), 5);
        ASSERT_GE(Util::Random(0), 0);
    }
    EXPECT_EQ(hits[0] + hits[2], 0);
    EXPECT_NEAR(hits[1], 3000, 150);
}

TEST(Random, NothingIsChosenWithoutWeight) {
    EXPECT_EQ(Util::RandomChoice(Array<int>()), -1);
    EXPECT_EQ(Util::RandomChoice(Array<int>{0, 0}), -1);
    // Weights above zero can still be too small to count: these two add up to about 0.0001 and
    // nothing is chosen.
    EXPECT_EQ(Util::RandomChoice(Array<float>{0.00005f, 0.00005f}), -1);
    EXPECT_EQ(Util::RandomChoice(Array<Array<int>>{{0}, {0}}, 0), -1);
    // The total decides, not the single weight: -2 and 1 add up to -1, so the positive second
    // weight is not chosen either.
    EXPECT_EQ(Util::RandomChoice(Ints{-2, 1}, [](int weight) { return weight; }), -1);
    EXPECT_EQ(app::RandomChoice(Array<int>(0)), -1);
}

TEST(TableCells, NestAndRefuseWhatIsNoNumber) {
    // A comma parts numbers, & parts lists and @ parts groups of lists, so this reads as {{1, 2},
    // {3}} and {{-4}}. The blank before the 2 is ignored.
    const auto levels = Util::GetInt3Array("1, 2&3@-4");
    EXPECT_EQ(Values(levels[0][0]), (Ints{1, 2}));
    EXPECT_EQ(Values(levels[0][1]), Ints{3});
    EXPECT_EQ(Values(levels[1][0]), Ints{-4});
    // The two outer levels are parted by $ and then #: "2#3" is the second outer piece and 3 its
    // second part.
    EXPECT_EQ(Util::GetInt5Array("1$2#3")[1][1][0][0][0], 3);
    // Empty text has no rows at all, whereas the empty piece behind a & is a row of length 0.
    EXPECT_EQ(Util::GetInt2Array("").Length(), 0);
    EXPECT_EQ(Util::GetInt2Array("1,2&")[1].Length(), 0);
    EXPECT_EQ(Util::GetByteArray("255")[0], 255);
    EXPECT_THROW(Util::GetByteArray("256"), Exception);
    EXPECT_THROW(Util::GetSByteArray("255"), Exception);
    EXPECT_THROW(Util::GetIntArray("1,,2"), Exception);
}

TEST(Arrays, AreShiftedResizedAndSearched) {
    EXPECT_EQ(Values(Util::ArrayShift({1, 2, 3}, true, 9)), (Ints{9, 1, 2}));
    EXPECT_EQ(Values(Util::ArrayShift({1, 2, 3}, false, 9)), (Ints{2, 3, 9}));
    EXPECT_THROW(Util::ArrayShift(Array<int>(0), true, 9), IndexOutOfRangeException);
    EXPECT_EQ(Values(Util::ArrayExpand({1, 2}, 4, 7)), (Ints{1, 2, 7, 7}));
    EXPECT_EQ(Values(Util::ArrayExpand({1, 2, 3}, 2, 7)), (Ints{1, 2}));
    EXPECT_EQ(Values(Util::ArrayRemove({1, 2, 3}, 1)), (Ints{1, 3}));
    // The 7 stands at index 2 and the search starts there, so the result 0 is counted from the
    // start and not from the front of the array.
    EXPECT_EQ(Util::Search(Array<int>{5, 6, 7, 8}, 7, 2, -1), 0);
    EXPECT_EQ(Util::SearchLast({1, 2, 1}, 1), 2);
    // The sum wraps around as 32-bit arithmetic: the maximum plus 2 is the minimum plus 1.
    EXPECT_EQ(Util::Sum(Array<int>{std::numeric_limits<int>::max(), 2}), std::numeric_limits<int>::min() + 1);

    const Array<Array<int>> rows = {{1, 2}, nullptr};
    const Array<Array<int>> copy = Util::ArrayCopy(rows);
    // The temporary outer array shares the row with rows, so the zeros show up there. The copy
    // made before must keep 1 and 2, which proves that inner rows are copied too.
    Util::ArrayInit(Array<Array<int>>{rows[0]}, 0);
    EXPECT_EQ(Values(rows[0]), (Ints{0, 0}));
    EXPECT_EQ(Values(copy[0]), (Ints{1, 2}));
    EXPECT_TRUE(copy[1].IsNull());

    const Vector<int> areas = ThreadLoadResource::Sort(true, Vector<int>{4, 9, 1}, [](int area) { return area; });
    EXPECT_EQ(Values(Util::IntegerVectorToIntAry(areas)), (Ints{9, 4, 1}));
}

TEST(Arrays, UnpackToTheSizeAskedFor) {
    const Bytes packed = Util::IntToByteArray({4, 5, 6});
    EXPECT_EQ(Values(Util::SbyteArrayToInt(packed)), (Ints{4, 5, 6}));
    EXPECT_EQ(Values(Util::SbyteArrayToInt(packed, 2)), (Ints{4, 5}));
    EXPECT_EQ(Values(Util::SbyteArrayToInt(packed, 5)), (Ints{4, 5, 6, 0, 0}));
    // The first four bytes are the count, highest byte first, here 3. One byte per flag follows,
    // and a 2 reads as false.
    EXPECT_EQ(Values(Util::SbyteArrayToBoolean({0, 0, 0, 3, 1, 0, 2})), (std::vector{true, false, false}));
    // The count claims 2147483647 entries with a single byte behind it, and must be refused.
    EXPECT_THROW(Util::SbyteArrayToInt({0x7F, 0xFF, 0xFF, 0xFF, 0}), Exception);
}

TEST(Numbers, AreCutAndWritten) {
    // Cuts toward zero in steps that grow with the value: -987 goes to -980 in tens, 999999 to
    // 999000 in thousands.
    for (const auto& [value, cut] : {std::pair{99, 99}, {101, 100}, {-987, -980}, {12345, 12000}, {999999, 999000}}) {
        EXPECT_EQ(Util::GetRoundValue(value), cut);
    }
    // The second argument says how many digits are decimals, the third how many to show: -1 shows
    // them as they are, 1 cuts 12.59 to 12.5 without rounding, and 3 pads 0.05 to 0.050.
    EXPECT_EQ(Util::GetDecimalInt(1205, 2, -1), "12.05");
    EXPECT_EQ(Util::GetDecimalInt(1259, 2, 1), "12.5");
    EXPECT_EQ(Util::GetDecimalInt(5, 2, 3), "0.050");
    EXPECT_EQ(Util::GetDecimalInt(-5, 2, 2), "-0.05");
    EXPECT_EQ(Util::GetDecimalInt(7, 0, 3), "7");
    // Halves round away from zero. The values next to a half and beyond 2^23 catch rounding by
    // adding 0.5 in float, which would turn 0.49999997 into 1 and 8388609 into 8388610. 1e10 stops
    // at the largest int.
    for (const auto& [value, nearest] : {std::pair{2.5f, 3},
                                         {-2.5f, -3},
                                         {0.49999997f, 0},
                                         {-0.49999997f, 0},
                                         {1.4999999f, 1},
                                         {8388609.0f, 8388609},
                                         {-8388609.0f, -8388609},
                                         {0.5f, 1},
                                         {-0.5f, -1},
                                         {0.0f, 0},
                                         {1e10f, 2147483647}}) {
        EXPECT_EQ(Util::Around(value), nearest) << value;
        EXPECT_EQ(app::RoundFloat(value), nearest) << value;
    }
    // With crossed bounds the lower one wins.
    EXPECT_EQ(app::Clamp(5, 10, 3), 10);
    EXPECT_EQ(app::Format(5, 2, '0'), "05");
}

TEST(SoftKeys, ALabelAnswersTheSoftKeyThatShowsItOrTheGivenKey) {
    Canvas& canvas = Canvas::GetInstance();
    const Finally clear([&] {
        canvas.SetSoftLabel(Canvas::SOFT_KEY_1, "");
        canvas.SetSoftLabel(Canvas::SOFT_KEY_2, "");
    });
    canvas.SetSoftLabel(Canvas::SOFT_KEY_1, app::softLabels_[SOFT_KETTEI]);
    canvas.SetSoftLabel(Canvas::SOFT_KEY_2, app::softLabels_[SOFT_MODORU]);
    struct Case {
        int label;
        int key;
        int pressed;
        bool pushed;
    };
    // The menu label is on neither soft key, so just the given key can answer for it. A label that
    // is shown answers to its soft key even when another key is given.
    for (const Case& c : {Case{SOFT_KETTEI, 0, Canvas::KEY_SOFT1, true},
                          {SOFT_KETTEI, Canvas::KEY_5, Canvas::KEY_SOFT1, true},
                          {SOFT_KETTEI, 0, Canvas::KEY_SOFT2, false},
                          {SOFT_MODORU, 0, Canvas::KEY_SOFT2, true},
                          {SOFT_MODORU, 0, Canvas::KEY_SOFT1, false},
                          {SOFT_MENU, Canvas::KEY_5, Canvas::KEY_5, true},
                          {SOFT_MENU, 0, Canvas::KEY_SOFT1, false},
                          {SOFT_KETTEI, 0, 0, false}}) {
        if (c.pressed != 0) canvas.KeyClick(c.pressed);
        canvas.DecideKeyState();
        EXPECT_EQ(app::IsPushSoftLabel(c.label, c.key), c.pushed) << c.label << " " << c.key << " " << c.pressed;
        // Moves on past the click, so that it does not count as pushed in the next case.
        canvas.DecideKeyState();
    }
}

TEST(Numbers, TheEightDirectionsAreUnitVectorsOfTheIsometricGrid) {
    AppData::SetUpDirections();
    const auto& directions = AppData::ROTATE8VECTOR;
    EXPECT_EQ(directions[1], (std::array{1.0f, 0.0f}));
    // The diagonal goes 2 across for 1 up, divided by its length, the root of 5, which makes about
    // 0.894 and -0.447.
    EXPECT_NEAR(directions[0][0], 2 / std::sqrt(5.0f), 1e-6f);
    EXPECT_NEAR(directions[0][1], -1 / std::sqrt(5.0f), 1e-6f);
    EXPECT_EQ(directions[7], (std::array{0.0f, -1.0f}));
    EXPECT_NEAR(directions[4][0], -2 / std::sqrt(5.0f), 1e-6f);
    EXPECT_EQ(app::ClampMax(7, 7), 7);
}

TEST(Texts, WidthsAndFileLists) {
    EXPECT_EQ(Util::GetStringLength("ｴﾗｰOK"), 5);
    EXPECT_EQ(Util::GetStringLength("エラー"), 6);
    EXPECT_EQ(Util::GetFileNameWithoutExtension("a/b\\c.d.png"), "c.d");
    EXPECT_TRUE(Util::GetDirectoryName("a/b/c.png").IsNull());
    const Array<String> lines{"x", "2\ty", " ", "z", "w"};
    // "2\ty" claims index 2 for y. The other names fill the free places in order, x at 0, z at 1
    // and w at 3, and the blank line takes none.
    EXPECT_EQ(Values(Util::AdjustIndexedFileList(lines)), (std::vector<String>{"x", "z", "y", "w"}));
    EXPECT_TRUE(lines[2].IsNull()) << "a blank line is cleared in the list itself";
    // A missing line is not a blank one: it fails as trimming it does.
    EXPECT_THROW(Util::AdjustIndexedFileList({"x", String()}), NullReferenceException);
}

TEST(StringArrayStream, ReadsCountedListsAndKeepsEmptyPieces) {
    // Read in order: two rows, one holding 7 and one empty, then an empty string, a count of -1
    // for a null array, the nested list, and a count of 9 with nothing behind it.
    StringArrayStream stream("2\t1\t 7 \t0\t\t-1\t300,x\t9");
    const Array<Array<int>> rows = stream.GetDoubleArray();
    EXPECT_EQ(Values(rows[0]), Ints{7});
    EXPECT_EQ(rows[1].Length(), 0);
    EXPECT_EQ(stream.GetString(), "");
    EXPECT_TRUE(stream.GetIntArray().IsNull());
    // 300 does not fit a byte and keeps its low eight bits: 300 - 256 = 44.
    EXPECT_EQ(stream.GetStringArrayStream(",").GetByte(), 44);
    EXPECT_THROW(stream.GetIntArray(), IndexOutOfRangeException);
    EXPECT_FALSE(stream.IsRead());

    // A damaged count is refused before anything is allocated or read for it.
    StringArrayStream damaged("3\t1\tnext");
    EXPECT_THROW(damaged.GetIntArray(), IndexOutOfRangeException);
    // The failed read has consumed the count alone, so the next piece is still there.
    EXPECT_EQ(damaged.GetString(), "1");
}

TEST(BuildSettings, TheGameCopiesItsOwnOverTheFrameworksButForThePlatform) {
    const test::ConfigScope scope;
    Config::DEBUG = true;
    Config::PRINT = true;
    // A value that the game's own settings would hardly hold, so finding it again below shows that
    // the platform was left out of the copy.
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID + 1;
    Config::Create(&MyConfig::GetType());
    EXPECT_EQ(Config::PID, 132);
    EXPECT_EQ(Config::APPLI_VERSION, 268);
    EXPECT_EQ(Config::APPLI_NAME, "Torvane2_ja");
    EXPECT_EQ(Config::LANGUAGE, 0);
    EXPECT_FALSE(Config::DEBUG);
    EXPECT_FALSE(Config::PRINT);
    EXPECT_TRUE(Config::HTTPS);
    EXPECT_TRUE(Config::ADMOB_ENABLE);
    EXPECT_EQ(Config::APPLI_TYPE, Config::APPLITYPE_ANDROID + 1);
}

}  // namespace
}  // namespace game
