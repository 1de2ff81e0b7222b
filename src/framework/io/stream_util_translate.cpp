// The translation of stored texts, and the editor's tool that collects them into a table.
#include <optional>
#include <unordered_map>
#include <vector>

#include "framework/base/config.h"
#include "framework/base/jstring.h"
#include "framework/base/log.h"
#include "framework/base/string_ex.h"
#include "framework/io/storage.h"
#include "framework/io/stream_util.h"
#include "host/files.h"
#include "runtime/thread.h"

namespace quorvel::StreamUtil {
namespace {

constexpr const char* TABLE_FILE = "translate_table.txt";
constexpr int MAX_TEXT_LENGTH = 127;

/// Begins the order number of a purchase.
constexpr const char* ORDER_NUMBER_PREFIX = "ORD.";

/// Its file has one line per entry: the key, a tab and the translation. The key map, its reverse and the keys' order
/// of insertion live in this one object, made on first use.
class TranslateTable {
public:
    void Set(const String& key, const String& translation) {
        if (entries_.insert_or_assign(key, translation).second) keys_.push_back(key);
        translateTableRev_[translation] = key;
    }

    /// Null when there is no such key.
    String Find(const String& key) const {
        const auto entry = entries_.find(key);
        return entry == entries_.end() ? String() : entry->second;
    }

    bool Mentions(const String& text) const { return entries_.contains(text) || translateTableRev_.contains(text); }

    void Parse(const String& text) {
        for (const String& line : text.Split(u'\n')) {
            const Array<String> cells = line.Split(u'\t');
            if (cells.Length() >= 2) Set(cells[0], cells[1]);
        }
    }

    String ToText() const {
        String text = "";
        for (const String& key : keys_) {
            if (text.Length() > 0) text += "\n";
            text += key + "\t" + Find(key);
        }
        return text;
    }

private:
    std::unordered_map<String, String> entries_;
    /// Translated text back to its key.
    std::unordered_map<String, String> translateTableRev_;
    std::vector<String> keys_;
};

/// Made on first use.
std::optional<TranslateTable> translateTable_;

/// An unreadable table counts as empty: the texts then stay as they are stored.
void LoadTable() {
    translateTable_.emplace();
    try {
        const Bytes bytes = Storage::Read(Storage::MEDIA_RESOURCE, false, TABLE_FILE);
        // Plain UTF-8, where stored texts in general have a leading byte-order mark skipped: a mark stays at the
        // start of the first key.
        if (bytes) translateTable_->Parse(JString::New(bytes, 0, bytes.Length()));
    } catch (const Exception&) {
        translateTable_.emplace();
    }
}

/// Numbers, addresses and long texts are data rather than language.
bool IsLeftAlone(const String& text) {
    if (text.IsNull() || text.Length() > MAX_TEXT_LENGTH) return true;
    if (std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit >= u'0' && unit <= u'9'; })) return true;
    return text.StartsWith("http://") || text.StartsWith("https://") || text.StartsWith(ORDER_NUMBER_PREFIX);
}

String KeyOf(const String& text) {
    return text.Replace("\r\n", "\n").Replace("\n", "\\n").Replace("\t", "\\t").Replace("\b", "");
}

/// Worked out once, on the UI thread, and kept in a static of this accessor rather than beside the tables.
const std::string& CollectedTablePath() {
    static const std::string translatePath_ = ui::Call(
        [] { return host::GetPackageFolder() + "/Resources/Data/" + Config::ROOT_FOLDER.Utf8() + TABLE_FILE; });
    return translatePath_;
}

}  // namespace

String ReadTranslate(const String& s) {
    if (!TranslateEnable) return s;
    if (!translateTable_) ui::Run(LoadTable);
    if (IsLeftAlone(s)) return s;
    const String translation = translateTable_->Find(KeyOf(s));
    return translation.IsNull() ? s : translation.Replace("\\n", "\n").Replace("\\t", "\t");
}

void WriteTranslate(const String& s) {
    if (!Config::TESSEL_EDITOR || !TranslateEnable) return;
    if (!translateTable_) translateTable_.emplace();
    if (IsLeftAlone(s)) return;
    const String key = KeyOf(s);
    if (translateTable_->Mentions(key)) return;

    Log::Info(Concat(s.Length(), ":", key));
    translateTable_->Set(key, key);
    // A missing data folder fails the string write rather than being made on the editor's behalf.
    host::WriteFileInFolder(CollectedTablePath(), StringEx::GetBytes(translateTable_->ToText()).Span());
}

}  // namespace quorvel::StreamUtil
