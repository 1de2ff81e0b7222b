// The online tables: writing, reading, searching and ranking rows, and how their values travel.
#include "framework/base/boxed.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/base/jstring.h"
#include "framework/base/regex.h"
#include "framework/base/string_ex.h"
#include "framework/base/string_util.h"
#include "framework/io/compressor.h"
#include "framework/io/http.h"
#include "framework/io/stream_util.h"
#include "service/client_environment.h"
#include "service/game_data_record.h"
#include "service/quorvel_base.h"

namespace quorvel {
namespace {

using Rows = QuorvelBase::Rows;

constexpr const char* SCRIPT = "gamedata.php";
constexpr const char* MAIN_TABLE = "t_gamedata";
constexpr const char* DEFAULT_COLUMNS = "friendid,number,v0";
constexpr int64_t NO_VALUE = JLong::MIN_VALUE;
constexpr int RANKING_LISTS = 2;

/// The first byte of a data column.
constexpr uint8_t DATA_PLAIN = 0;
constexpr uint8_t DATA_COMPRESSED = 1;

Bytes Prefixed(uint8_t flag, const Bytes& data) {
    const Bytes result(data.Length() + 1, flag);
    std::ranges::copy(data, result.begin() + 1);
    return result;
}

Bytes EncodeData(const Bytes& value) {
    try {
        const Bytes compressed = Compressor::Compress(value);
        if (compressed.Length() < value.Length()) return Prefixed(DATA_COMPRESSED, compressed);
    } catch (const Exception&) {
        // It goes as it is.
    }
    return Prefixed(DATA_PLAIN, value);
}

String QuoteText(const String& text) {
    const String trimmed = text.Trim();
    return trimmed == "CURRENT_TIMESTAMP()" ? text : "'" + trimmed.Replace("'", "''") + "'";
}

String QuoteTextTerm(const String& term) {
    for (const String comparison : {"<=>", "<>", "!=", "="}) {
        const int position = term.IndexOf(comparison);
        if (position < 1 || position == term.Length() - 1) continue;
        const String column = term.Substring(0, position);
        if (QuorvelBase::GetColumnType(MAIN_TABLE, column) != QuorvelBase::COLUMN_TEXT) continue;
        return column + comparison + QuoteText(term.Substring(position + comparison.Length()));
    }
    return term;
}

/// The body of a request that writes and reads rows, and the modes that name its groups.
class RowGroups {
public:
    explicit RowGroups(const Rows& rows) : rows_(rows.Clone()) {
        std::ranges::stable_sort(rows_, {},
                                 [](const auto& row) { return int64_t{row->friendId_} * 1000 + row->number_; });
        AddGroup("set", [](const GameDataRecord& row) { return row.isInsert_ ? row.Copy(true) : nullptr; });
        AddGroup("upd", [](const GameDataRecord& row) { return row.isInsert_ ? nullptr : row.Copy(true); });
        AddGroup("get", [](const GameDataRecord& row) { return row.Copy(false); });
    }

    String Modes() const { return StringUtil::Join(",", modes_); }
    Bytes Body() const { return body_.ToByteArray(); }

private:
    void AddGroup(const String& mode, Ref<GameDataRecord> (*share)(const GameDataRecord&)) {
        std::vector<Ref<GameDataRecord>> group;
        for (const Ref<GameDataRecord>& row : rows_) {
            const Ref<GameDataRecord> copy = share(*row);
            if (copy && !copy->dataSet_.empty()) group.push_back(copy);
        }
        if (group.empty()) return;
        modes_.push_back(mode);
        StreamUtil::WriteInt(body_, std::ssize(group));
        for (const Ref<GameDataRecord>& row : group) {
            row->Pack(body_);
        }
    }

    Rows rows_;
    std::vector<String> modes_;
    ByteArrayOutputStream body_;
};

void AcquireRow(const Rows& rows, const Bytes& part) {
    ByteArrayInputStream stream(part);
    const int userId = StreamUtil::ReadInt(stream);
    const int friendId = StreamUtil::ReadInt(stream);
    const int number = StreamUtil::ReadInt(stream);
    const auto found = std::ranges::find_if(rows, [&](const Ref<GameDataRecord>& row) {
        return (row->userId_ == userId || row->friendId_ == friendId) && row->number_ == number;
    });
    if (found == rows.end()) throw FormatException("The reply holds a row that was not asked for.");

    GameDataRecord& row = **found;
    row.exist_ = true;
    for (int remaining = StreamUtil::ReadInt(stream); remaining > 0; remaining--) {
        const String name = StreamUtil::ReadString(stream);
        row.Acquire(name, QuorvelBase::FromDBValue(MAIN_TABLE, name, StreamUtil::Read(stream, true)));
    }
}

/// One row of a search or a ranking.
Ref<GameDataRecord> ReadListedRow(InputStream& stream, const String& columns, bool ranked) {
    auto row = Make<GameDataRecord>();
    row->friendId_ = StreamUtil::ReadInt(stream);
    row->number_ = StreamUtil::ReadInt(stream);
    if (ranked) row->Add("_rank", StreamUtil::ReadInt(stream));
    for (const String& name : StringUtil::Split(columns, ",")) {
        row->Add(name, StreamUtil::Read(stream, true));
    }
    return row;
}

Rows ReadRankedList(const Bytes& part, const String& columns) {
    ByteArrayInputStream stream(part);
    std::vector<Ref<GameDataRecord>> rows;
    for (int remaining = StreamUtil::ReadInt(stream); remaining > 0; remaining--) {
        rows.push_back(ReadListedRow(stream, columns, true));
    }
    return Rows::From(rows);
}

String ColumnsOrDefault(const String& get) {
    return QuorvelBase::CorrectGetGameData(get.IsNull() ? DEFAULT_COLUMNS : get);
}

String ConditionsOrDefault(const String& where, const char* defaultTerms) {
    return QuorvelBase::CorrectWhereGameData(where.IsNull() ? Concat("pid=", Config::PID, defaultTerms) : where);
}

}  // namespace

int QuorvelBase::GetColumnType(const String& table, const String& column) {
    static const Regex TEXT_COLUMN("^(country|ins_date|login|upload)$|^(str|s([+-]?[0-9]+)?)(_|$)");
    static const Regex DATA_COLUMN("^(dat|d([+-]?[0-9]+)?)(_|$)");
    if (column.IsNull()) return COLUMN_NONE;
    const String name = column.Trim();
    if (table == "t_user") return name == "name" ? COLUMN_TEXT : COLUMN_NONE;
    if (table != MAIN_TABLE) return COLUMN_NONE;
    if (TEXT_COLUMN.IsMatch(name)) return COLUMN_TEXT;
    return DATA_COLUMN.IsMatch(name) ? COLUMN_DATA : COLUMN_NUMBER;
}

Bytes QuorvelBase::ToDBValue(const String& table, const String& name, const Bytes& value) {
    if (!value) return nullptr;
    const int type = GetColumnType(table, name);
    if (type == COLUMN_DATA) return EncodeData(value);
    return type == COLUMN_TEXT ? StringEx::GetBytes(QuoteText(JString::New(value))) : value;
}

Bytes QuorvelBase::FromDBValue(const String& table, const String& name, const Bytes& value) {
    if (!value || value.Length() == 0) return value;
    const int type = GetColumnType(table, name);
    if (type == COLUMN_TEXT) return StringEx::GetBytes(JString::New(value));
    if (type != COLUMN_DATA) return value;
    const Bytes data = service::SkipBytes(value, 1);
    return value[0] == DATA_COMPRESSED ? Compressor::Expand(data) : data;
}

String QuorvelBase::CorrectGetGameData(const String& get) {
    return get.IsNull() ? get : StringUtil::Join(",", StringUtil::Split(get, ","));
}

String QuorvelBase::CorrectWhereGameData(const String& where) {
    if (where.IsNull()) return where;
    const Array<String> terms = StringUtil::Split(where, ",");
    std::ranges::transform(terms, terms.begin(), QuoteTextTerm);
    return StringUtil::Join(",", terms);
}

Rows QuorvelBase::ConnectGameData(const String& tbname, const Rows& dataList) {
    if (dataList.Length() == 0 || OfflineMode) return dataList;
    const RowGroups groups(dataList);
    if (groups.Modes().IsNullOrEmpty()) return dataList;
    const String cgi = SCRIPT + MakeQuery("mode", groups.Modes()) + MakeQuery("tbname", tbname);
    const Array<Bytes> parts = Connect(cgi, groups.Body(), true, true);
    if (!parts) return dataList;

    const Rows result = dataList.Clone();
    for (Ref<GameDataRecord>& row : result) {
        row = row->Clone();
        row->exist_ = false;
    }
    Http::ReadReply([&] {
        for (const Bytes& part : parts) {
            if (part && part.Length() > 0) AcquireRow(result, part);
        }
    });
    return result;
}

Ref<GameDataRecord> QuorvelBase::ConnectGameData(const String& tbname, const Ref<GameDataRecord>& gameData) {
    return ConnectGameData(tbname, Rows{gameData})[0];
}

Ref<GameDataRecord> QuorvelBase::ConnectGameData(const Ref<GameDataRecord>& gameData) {
    return ConnectGameData(nullptr, gameData);
}

Array<int> QuorvelBase::ConnectGameDataNumbers(const String& tbname) {
    if (OfflineMode) return Array<int>(0);
    const Bytes reply = Connect(SCRIPT + MakeQuery("mode", "num") + MakeQuery("tbname", tbname));
    return Http::ReadReply([&] {
        // Every piece is a number, an empty one between two commas too; only an empty text has none.
        const Array<String> pieces = StringUtil::Split(JString::New(reply), ",");
        const Array<int> numbers(pieces.Length());
        for (int i = 0; i < pieces.Length(); i++)
            numbers[i] = JInteger::ParseInt(pieces[i]);
        return numbers;
    });
}

Rows QuorvelBase::ConnectGameDataSearch(const String& tbname, const String& get, const String& where,
                                        const String& order, const String& column, int64_t value, int64_t low,
                                        int64_t high, const String& count, int logic) {
    if (OfflineMode) return Rows(0);
    const String columns = ColumnsOrDefault(get);
    String cgi = SCRIPT + MakeQuery("tbname", tbname) + MakeQuery("mode", "search") + MakeQuery("get", columns) +
                 MakeQuery("where", ConditionsOrDefault(where, ",is_alive=1,reg_friend=1")) + MakeQuery("order", order);
    if (!column.IsNull()) {
        const bool needsCentre = logic == 1 || logic == 2;
        if (value == NO_VALUE && needsCentre && high - low >= 1) value = low + (high - low) / 2;
        cgi += MakeQuery("value", value == NO_VALUE ? column : column + "," + value) +
               MakeQuery("low", String::Of(low)) + MakeQuery("high", String::Of(high));
    }
    cgi += MakeQuery("count", count);
    if (logic >= 0) cgi += MakeQuery("logic", logic);

    const Array<Bytes> parts = Connect(cgi, true);
    const Rows rows(parts.Length());
    Http::ReadReply([&] {
        for (int i = 0; i < parts.Length(); i++) {
            ByteArrayInputStream stream(parts[i]);
            rows[i] = ReadListedRow(stream, columns, false);
        }
    });
    return rows;
}

Rows QuorvelBase::ConnectGameDataSearch(const String& get, const String& where, const String& order,
                                        const String& column, int64_t value, int64_t low, int64_t high,
                                        const String& count, int logic) {
    return ConnectGameDataSearch(nullptr, get, where, order, column, value, low, high, count, logic);
}

Rows QuorvelBase::ConnectGameDataSearch(const String& tbname, const String& get, const String& where,
                                        const String& order, const String& count, int logic) {
    return ConnectGameDataSearch(tbname, get, where, order, nullptr, NO_VALUE, 0, 0, count, logic);
}

Rows QuorvelBase::ConnectGameDataSearch(const String& get, const String& where, const String& order,
                                        const String& count, int logic) {
    return ConnectGameDataSearch(nullptr, get, where, order, count, logic);
}

Array<Rows> QuorvelBase::ConnectGameDataRanking(const String& tbname, const String& friendId, const String& get,
                                                const String& where, const String& column, const String& top, bool self,
                                                const String& order) {
    const Array<Rows> lists(RANKING_LISTS, Rows(0));
    if (OfflineMode) return lists;
    const String columns = ColumnsOrDefault(get);
    const String cgi = SCRIPT + MakeQuery("tbname", tbname) + MakeQuery("mode", "rank") +
                       MakeQuery("friendid", friendId) + MakeQuery("get", columns) +
                       MakeQuery("where", ConditionsOrDefault(where, ",is_alive=1")) + MakeQuery("column", column) +
                       MakeQuery("top", top) + MakeQuery("self", self ? "1" : "") +
                       MakeQuery("order", order.IsNull() ? "DESC" : order);
    const Array<Bytes> parts = Connect(cgi, true);
    Http::ReadReply([&] {
        if (parts.Length() > RANKING_LISTS) throw FormatException("The reply holds too many rankings.");
        for (int i = 0; i < parts.Length(); i++) {
            lists[i] = ReadRankedList(parts[i], columns);
        }
    });
    return lists;
}

Array<Rows> QuorvelBase::ConnectGameDataRanking(const String& friendId, const String& get, const String& where,
                                                const String& column, const String& top, bool self,
                                                const String& order) {
    return ConnectGameDataRanking(nullptr, friendId, get, where, column, top, self, order);
}

}  // namespace quorvel
