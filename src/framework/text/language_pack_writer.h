// PackWriter: builds the text of a language pack, every key and value in quotes.
#pragma once

#include <string>
#include <vector>

#include "framework/base/string_util.h"
#include "runtime/runtime.h"

namespace quorvel::Language {

/// Values are written as they are given: the caller doubles their quotes.
class PackWriter {
public:
    /// `start` is text that is already in the pack's form.
    explicit PackWriter(const String& start = "") : text_(start.Units()) {}

    /// "#00012"
    static String RecordKey(const String& id) { return "#" + StringUtil::FormatString(id, ID_DIGITS, u'0'); }

    void AddEntry(const String& key, const String& value) { AddLine(Concat("\"", key, "\",\"", value, "\"")); }
    void AddContinuation(const String& value) { AddLine(Concat(",\"", value, "\"")); }

    void AddRecord(const String& id, const std::vector<String>& lines) {
        for (size_t i = 0; i < lines.size(); i++) {
            if (i == 0) {
                AddEntry(RecordKey(id), lines[i]);
            } else {
                AddContinuation(lines[i]);
            }
        }
    }

    String GetText() const { return text_; }

private:
    static constexpr int ID_DIGITS = 5;

    void AddLine(const String& line) {
        if (!text_.empty()) text_ += u'\n';
        text_ += line.Units();
    }

    std::u16string text_;
};

}  // namespace quorvel::Language
