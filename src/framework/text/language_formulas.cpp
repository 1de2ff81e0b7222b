// The formulas by which a language pack takes a text, or parts of one, from other records.
#include <algorithm>

#include "framework/base/boxed.h"
#include "framework/base/regex.h"
#include "framework/text/language_records.h"
#include "framework/text/text_util.h"

namespace quorvel::Language {
namespace {

/// Formulas that double each other's results could otherwise fill the memory from a few lines.
constexpr int MAX_RESULT_LENGTH = 1 << 16;

/// A formula line, with its position tags set aside.
struct Formula {
    static std::optional<Formula> Parse(const String& line) {
        static const Regex pattern(R"(^(<po=[^>]+>)?\s*(=.*#[0-9]+.*?)(</po>)?$)");
        if (!line.Contains(u'#')) return std::nullopt;
        const RegexMatch match = pattern.Match(line);
        if (!match) return std::nullopt;
        return Formula{match.Group(1), match.Group(2), match.Group(3)};
    }

    /// The id of a formula that is just "=#id".
    std::optional<int> SingleReference() const {
        static const Regex pattern(R"(^=\s*#([0-9]+)\s*$)");
        const RegexMatch match = pattern.Match(body);
        return match ? std::optional(JInteger::ParseInt(match.Group(1))) : std::nullopt;
    }

    String WithTags(String result) const {
        if (!result.StartsWith(openingTag)) result = openingTag + result;
        return result.EndsWith(closingTag) ? result : result + closingTag;
    }

    String openingTag;
    String body;
    String closingTag;
};

bool HoldsFormula(const LangPackRecord& record) {
    return std::ranges::any_of(record.To, [](const String& line) { return Formula::Parse(line).has_value(); });
}

String MidSource(const String& argument, const RecordList& records) {
    static const Regex reference("#([0-9]+)");
    const RegexMatch match = reference.Match(argument);
    const Ref<LangPackRecord> record = match ? FindRecord(records, JInteger::ParseInt(match.Group(1))) : nullptr;
    return record && !record->To.empty() ? record->To.front() : argument;
}

/// MID(source, start[, length]): the start counts from 1; with a "-", start and length count back from the end.
String EvaluateMid(const String& argumentList, const RecordList& records) {
    const Array<String> arguments = argumentList.Split(u',');
    if (arguments.Length() < 2) throw FormatException(Concat("MID(", argumentList, ") has no start."));
    const String source = MidSource(arguments[0].Trim(), records);

    const String startText = arguments[1].Trim();
    const int start = JInteger::ParseInt(startText) + (startText.StartsWith("-") ? source.Length() : -1);
    if (arguments.Length() == 2) return source.Substring(start);

    const String lengthText = arguments[2].Trim();
    const int length = JInteger::ParseInt(lengthText) + (lengthText.StartsWith("-") ? source.Length() - start : 0);
    return source.Substring(start, length);
}

/// Joins the items MID(...) and &'literal'. From the first thing that is neither, the rest is dropped.
String EvaluateExpression(const String& body, const RecordList& records) {
    static const Regex item(R"(\G[ 　]*+(?:&[ 　]*+(.+?')|MID[ 　]*+(.+?\))))", Regex::IGNORE_CASE);
    enum Group { LITERAL = 1, MID };

    int at = 0;
    while (body[at] == u'=') {
        at++;
    }
    String result = "";
    while (const RegexMatch match = item.Match(body, at)) {
        const bool isLiteral = match.HasGroup(LITERAL);
        const String content = text_util::TrimAny(match.Group(isLiteral ? LITERAL : MID).Trim(), u"()'\"");
        result += isLiteral ? content : EvaluateMid(content, records);
        if (result.Length() > MAX_RESULT_LENGTH) throw FormatException("A formula gives too long a text.");
        at += match.Length();
    }
    return result;
}

/// False when the record must wait for another that is still a formula.
bool TryResolve(LangPackRecord& record, const RecordList& records) {
    for (String& line : record.To) {
        const std::optional<Formula> formula = Formula::Parse(line);
        if (!formula) continue;
        const std::optional<int> id = formula->SingleReference();
        if (!id) {
            line = formula->WithTags(EvaluateExpression(formula->body, records));
            continue;
        }

        const Ref<LangPackRecord> referenced = FindRecord(records, *id);
        if (!referenced) return true;
        if (HoldsFormula(*referenced)) return false;
        record.To = referenced->To;
        for (String& taken : record.To) {
            taken = formula->WithTags(taken);
        }
        return true;
    }
    return true;
}

}  // namespace

void ResolveFormulas(const RecordList& records) {
    RecordList pending = records;
    std::erase(pending, nullptr);
    while (!pending.empty()) {
        RecordList waiting;
        for (const Ref<LangPackRecord>& record : pending) {
            if (!TryResolve(*record, records)) waiting.push_back(record);
        }
        if (waiting.size() == pending.size()) return;
        pending = std::move(waiting);
    }
}

}  // namespace quorvel::Language
