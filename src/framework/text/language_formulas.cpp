// The formulas by which a language pack takes a text, or parts of one, from other records.
#include <algorithm>
#include <memory>

#include "framework/base/boxed.h"
#include "framework/base/regex.h"
#include "framework/text/language_records.h"
#include "framework/text/text_util.h"

namespace quorvel::Language {
namespace {

/// Formulas that double each other's results could otherwise fill the memory from a few lines.
constexpr int MAX_RESULT_LENGTH = 1 << 16;

/// A formula line, with the position tags around it set aside. A closing tag without an opening one stays in the
/// expression, which drops it as it drops any other text after its items.
struct Formula {
    static std::optional<Formula> Parse(const String& line) {
        static const Regex pattern(R"(^(<po=[^>]+>)?\s*(=.*#[0-9]+.*?)(</po>)?$)");
        if (!line.Contains(u'#')) return std::nullopt;
        const RegexMatch match = pattern.Match(line);
        if (!match) return std::nullopt;
        if (!match.HasGroup(1)) return Formula{"", match.Group(2) + match.Group(3), ""};
        return Formula{match.Group(1), match.Group(2), match.Group(3)};
    }

    String WithTags(String result) const {
        if (!result.StartsWith(openingTag)) result = openingTag + result;
        return result.EndsWith(closingTag) ? result : result + closingTag;
    }

    String openingTag;
    String body;
    String closingTag;
};

/// The records' lines while their formulas are resolved. A record that takes over another's lines shares that very
/// list, so that what is resolved in it later shows in both; the records get their lists back at the end.
class Sheet {
public:
    using Lines = std::shared_ptr<std::vector<String>>;

    explicit Sheet(const RecordList& records) : records_(records) {
        for (const Ref<LangPackRecord>& record : records) {
            lines_.push_back(record ? std::make_shared<std::vector<String>>(std::move(record->To)) : nullptr);
        }
    }

    ~Sheet() {
        for (size_t id = 0; id < records_.size(); ++id) {
            if (records_[id]) records_[id]->To = *lines_[id];
        }
    }

    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    /// The record's place in the sheet; null for an id outside the records or for a record that is not there.
    Lines* Find(int id) { return id >= 0 && id < std::ssize(lines_) && lines_[id] ? &lines_[id] : nullptr; }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (size_t id = 0; id < lines_.size(); ++id) {
            if (lines_[id]) ids.push_back(static_cast<int>(id));
        }
        return ids;
    }

private:
    const RecordList& records_;
    std::vector<Lines> lines_;
};

String MidSource(const String& argument, Sheet& sheet) {
    static const Regex reference("#([0-9]+)");
    const RegexMatch match = reference.Match(argument);
    const Sheet::Lines* lines = match ? sheet.Find(JInteger::ParseInt(match.Group(1))) : nullptr;
    return lines && !(*lines)->empty() ? (*lines)->front() : argument;
}

/// MID(source, start[, length]): the start counts from 1; with a "-", start and length count back from the end.
String EvaluateMid(const String& argumentList, Sheet& sheet) {
    const Array<String> arguments = argumentList.Split(u',');
    if (arguments.Length() < 2) throw FormatException(Concat("MID(", argumentList, ") has no start."));
    const String source = MidSource(arguments[0].Trim(), sheet);

    const String startText = arguments[1].Trim();
    const int start = JInteger::ParseInt(startText) + (startText.StartsWith("-") ? source.Length() : -1);
    if (arguments.Length() == 2) return source.Substring(start);

    const String lengthText = arguments[2].Trim();
    const int length = JInteger::ParseInt(lengthText) + (lengthText.StartsWith("-") ? source.Length() - start : 0);
    return source.Substring(start, length);
}

/// Joins the items MID(...) and &'literal'. From the first thing that is neither, the rest is dropped.
String EvaluateExpression(const String& body, Sheet& sheet) {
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
        result += isLiteral ? content : EvaluateMid(content, sheet);
        if (result.Length() > MAX_RESULT_LENGTH) throw FormatException("A formula gives too long a text.");
        at += match.Length();
    }
    return result;
}

/// False when the record must wait for another whose first line is still a formula.
bool TryResolve(int id, Sheet& sheet) {
    static const Regex singleReference(R"(^(<po=[^>]+>)?\s*=\s*#([0-9]+)\s*$)");
    static const Regex unresolved(R"(^\s*=.*#[0-9]+)");
    Sheet::Lines& lines = *sheet.Find(id);
    const Sheet::Lines own = lines;
    for (String& line : *own) {
        const std::optional<Formula> formula = Formula::Parse(line);
        if (!formula) continue;
        const RegexMatch single = singleReference.Match(line);
        if (!single) {
            line = formula->WithTags(EvaluateExpression(formula->body, sheet));
            continue;
        }

        const Sheet::Lines* referenced = sheet.Find(JInteger::ParseInt(single.Group(2)));
        if (!referenced) return true;
        if (!(*referenced)->empty() && unresolved.IsMatch((*referenced)->front())) return false;
        lines = *referenced;
        return true;
    }
    return true;
}

}  // namespace

void ResolveFormulas(const RecordList& records) {
    Sheet sheet(records);
    std::vector<int> pending = sheet.Ids();
    while (!pending.empty()) {
        std::vector<int> waiting;
        for (const int id : pending) {
            if (!TryResolve(id, sheet)) waiting.push_back(id);
        }
        // A ring of references makes no progress: its records keep their lines as written.
        if (waiting.size() == pending.size()) return;
        pending = std::move(waiting);
    }
}

}  // namespace quorvel::Language
