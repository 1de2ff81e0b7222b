#include "framework/text/text_table.h"

#include <map>

#include "framework/base/input_stream.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/stream_util.h"
#include "framework/text/text_util.h"

namespace quorvel::TextTable {
namespace {

constexpr const char* SYSTEM_FILE = "strtbl.txt";

struct TextData {
    int id_ = 0;  ///< Its index in its table.
    String tag_;
    String text_;
};

/// By index: a map in place of a list whose gaps are empty slots, so that a damaged id read from a stream (one in
/// the billions) takes one entry, where a list would be filled up to it and run out of memory.
using Table = std::map<int, TextData>;

struct State {
    Table systemTable_;
    Table userTable_;
    String tag_ = "";
    /// The system file, set by `Load`.
    String file_;
};

State& GetState() {
    static State state;
    return state;
}

int FirstFreeIndex(const Table& table) {
    int index = 0;
    while (table.contains(index)) {
        index++;
    }
    return index;
}

String Unescape(const String& field) {
    return field.Replace("\\n", "\n");
}

void ReadSystemLine(const String& line) {
    const int idEnd = line.IndexOf(u'\t');
    const int tagEnd = line.IndexOf(u'\t', idEnd + 1);
    if (tagEnd < 0) return;
    const int id = text_util::TryParseInt(line.Substring(0, idEnd)).value_or(-1);
    if (id < 0) return;
    GetState().systemTable_[id] = {id, Unescape(line.Substring(idEnd + 1, tagEnd - idEnd - 1)),
                                   Unescape(line.Substring(tagEnd + 1))};
}

}  // namespace

void SetTag(const String& tag) {
    GetState().tag_ = tag;
}

int Regist(const String& text) {
    State& state = GetState();
    for (const auto& [index, entry] : state.userTable_) {
        if (entry.tag_ == state.tag_ && entry.text_ == text) return USERHEAD + index;
    }
    const int index = FirstFreeIndex(state.userTable_);
    state.userTable_[index] = {index, state.tag_, text};
    return USERHEAD + index;
}

String Get(int id) {
    const bool isUser = id >= USERHEAD;
    const Table& table = isUser ? GetState().userTable_ : GetState().systemTable_;
    const auto found = table.find(isUser ? id - USERHEAD : id);
    return found == table.end() ? nullptr : found->second.text_;
}

void Clear() {
    State& state = GetState();
    std::erase_if(state.userTable_, [&](const auto& slot) { return slot.second.tag_ == state.tag_; });
}

void Load(JarInflater& jar) {
    State& state = GetState();
    state.systemTable_.clear();
    state.file_ = SYSTEM_FILE;
    if (!jar.Exist(state.file_)) return;
    const Bytes data = jar.GetData(state.file_);
    for (const String& line : String(std::string(data.begin(), data.end())).Split(u'\n')) {
        ReadSystemLine(line);
    }
}

void Serialize(OutputStream& stream) {
    const Table& table = GetState().userTable_;
    StreamUtil::WriteInt(stream, std::ssize(table));
    for (const auto& [index, entry] : table) {
        StreamUtil::WriteInt(stream, entry.id_);
        StreamUtil::WriteString(stream, entry.tag_);
        StreamUtil::WriteString(stream, entry.text_);
    }
}

void Deserialize(InputStream& stream) {
    Table& table = GetState().userTable_;
    table.clear();
    if (stream.Available() <= 0) return;
    for (int remaining = StreamUtil::ReadInt(stream); remaining > 0; remaining--) {
        const int index = StreamUtil::ReadInt(stream);
        const String tag = StreamUtil::ReadString(stream);
        const String text = StreamUtil::ReadString(stream);
        // A negative id names no slot: the stream is damaged, and taking it would hide that from the caller.
        if (index < 0) throw FormatException("A string of the text table has a negative id.");
        table[index] = {index, tag, text};
    }
}

}  // namespace quorvel::TextTable
