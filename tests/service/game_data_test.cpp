// How a row's columns are typed, quoted and packed on their way to the online tables, and which value a row reads.
#include <gtest/gtest.h>

#include "framework/base/boxed.h"
#include "framework/base/jstring.h"
#include "framework/base/string_ex.h"
#include "service/game_data_record.h"
#include "service/quorvel_base.h"

namespace quorvel {
namespace {

String Text(const Bytes& bytes) {
    return JString::New(bytes);
}

TEST(GameDataColumns, TypesFollowTheTableAndTheNameBeforeItsFirstUnderscore) {
    const struct {
        const char* table;
        const char* column;
        int type;
    } cases[] = {
        {"t_gamedata", "s_info", QuorvelBase::COLUMN_TEXT}, {"t_gamedata", " s0 ", QuorvelBase::COLUMN_TEXT},
        {"t_gamedata", "str_x", QuorvelBase::COLUMN_TEXT},  {"t_gamedata", "login", QuorvelBase::COLUMN_TEXT},
        {"t_gamedata", "d12", QuorvelBase::COLUMN_DATA},    {"t_gamedata", "dat_team", QuorvelBase::COLUMN_DATA},
        {"t_gamedata", "dx", QuorvelBase::COLUMN_NUMBER},   {"t_gamedata", "sx", QuorvelBase::COLUMN_NUMBER},
        {"t_gamedata", "v0", QuorvelBase::COLUMN_NUMBER},   {"t_user", "name", QuorvelBase::COLUMN_TEXT},
        {"t_user", "v0", QuorvelBase::COLUMN_NONE},         {"t_other", "s0", QuorvelBase::COLUMN_NONE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuorvelBase::GetColumnType(c.table, c.column), c.type) << c.table << " " << c.column;
    }
    EXPECT_EQ(QuorvelBase::GetColumnType("t_gamedata", nullptr), QuorvelBase::COLUMN_NONE);
}

TEST(GameDataColumns, TextIsQuotedAndDataGoesBehindItsCompressionFlag) {
    const auto to = [](const char* name, const String& value) {
        return Text(QuorvelBase::ToDBValue("t_gamedata", name, StringEx::GetBytes(value)));
    };
    EXPECT_EQ(to("s0", " a'b "), "'a''b'");
    EXPECT_EQ(to("s0", " CURRENT_TIMESTAMP() "), " CURRENT_TIMESTAMP() ");
    EXPECT_EQ(to("v0", " 5 "), " 5 ");
    EXPECT_TRUE(QuorvelBase::ToDBValue("t_gamedata", "s0", nullptr).IsNull());

    const Bytes plain = Bytes::From(std::string("0123456789"));
    const Bytes sent = QuorvelBase::ToDBValue("t_gamedata", "d0", plain);
    ASSERT_EQ(sent.Length(), 11);
    EXPECT_EQ(sent[0], 0);
    EXPECT_TRUE(QuorvelBase::FromDBValue("t_gamedata", "d0", sent).SameElements(plain));

    const Bytes repeated(4000, 'r');
    const Bytes packed = QuorvelBase::ToDBValue("t_gamedata", "d0", repeated);
    EXPECT_EQ(packed[0], 1);
    EXPECT_LT(packed.Length(), repeated.Length());
    EXPECT_TRUE(QuorvelBase::FromDBValue("t_gamedata", "d0", packed).SameElements(repeated));
    EXPECT_EQ(QuorvelBase::FromDBValue("t_gamedata", "d0", Bytes(0)).Length(), 0);
}

TEST(GameDataColumns, WhereTermsOnTextColumnsAreQuotedAndOthersStay) {
    EXPECT_EQ(QuorvelBase::CorrectWhereGameData("s0=abc, v0>=3"), "s0='abc',v0>=3");
    EXPECT_EQ(QuorvelBase::CorrectWhereGameData("s0<>x,s1!=it's,=s0,s0="), "s0<>'x',s1!='it''s',=s0,s0=");
    EXPECT_EQ(QuorvelBase::CorrectGetGameData("friendid, number ,v0"), "friendid,number,v0");
    EXPECT_TRUE(QuorvelBase::CorrectWhereGameData(nullptr).IsNull());
}

TEST(GameDataRecord, ReadValuesWinOverSetOnesAndMissingColumnsReadAsTheLeast) {
    GameDataRecord row(7, 0, "v0=5, s0 = a b ,rank", false);
    row.Add("v0", "6");
    row.Add("v0");
    EXPECT_EQ(row.GetInteger("v0"), 6);
    EXPECT_EQ(row.GetString("s0"), " a b");
    EXPECT_FALSE(row.Contains("rank"));
    row.Acquire("v0", StringEx::GetBytes("9"));
    EXPECT_EQ(row.GetInteger("v0"), 9);
    EXPECT_EQ(row.GetInteger("absent"), JInteger::MIN_VALUE);
    EXPECT_EQ(row.GetValue("absent"), JLong::MIN_VALUE);
    int to = 0;
    EXPECT_FALSE(row.TryGetInteger("rank", to, 42));
    EXPECT_EQ(to, 42);

    row.Add("t_user.name", "x");
    const Ref<GameDataRecord> sent = row.Copy(true);
    EXPECT_EQ(sent->GetNames().Length(), 2) << "v0 and s0, without the other table's column";
    EXPECT_EQ(row.Copy(false)->GetNames().Length(), 2) << "v0 and rank to read";
}

}  // namespace
}  // namespace quorvel
