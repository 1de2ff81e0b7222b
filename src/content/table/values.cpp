/*
 * Turns one word of a source into the number or the text of a cell. For numbers, `ReadNumber`
 * first tries the words common to all columns and then picks a reader by the column's type. Names
 * are looked up in the table or word list concerned before the game's constants, and a word that
 * fits nothing fails at its command instead of yielding a default. Nothing is kept between calls.
 */
#include "content/table/values.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ranges>

#include "content/source/expression.h"
#include "content/source/words.h"

namespace content {
namespace {

// Serves both as the value of `none` and as the last grade of a kind without grades, whose grade
// bits then come out as 0.
constexpr int NONE = -1;
/// In a script, the lowest ints stand for the caller's arguments.
constexpr int64_t FIRST_ARGUMENT = std::numeric_limits<int32_t>::min();

struct TimeUnit {
    char suffix;
    int64_t milliseconds;
};

constexpr std::array<TimeUnit, 4> TIME_UNITS = {{{'s', 1'000}, {'m', 60'000}, {'h', 3'600'000}, {'d', 86'400'000}}};

/// An element code packs the kind into bits 28 to 31, the grade plus one into bits 16 to 19, and the id below.
struct ElementKind {
    std::string_view prefix;
    // The kind of record that the name is looked up in; it may differ from the prefix, as `kit.`
    // leads to `body`.
    std::string_view table;
    int code;
    int lastGrade;
};

constexpr int KIND_SHIFT = 28;
constexpr int GRADE_SHIFT = 16;
constexpr std::array<ElementKind, 3> ELEMENT_KINDS = {
    {{"item.", "item", 1, NONE}, {"part.", "part", 2, 5}, {"kit.", "body", 3, 3}}};

/// The words that mean the same in every column.
std::optional<int64_t> ReadCommonWord(const std::string& word) {
    if (word == "none") return NONE;
    if (word == "no") return 0;
    if (word == "yes") return 1;
    if (word.size() == 4 && word.starts_with("arg") && word[3] >= '0' && word[3] <= '9') {
        // `arg3` gives -2147483648 + 3 = -2147483645.
        return FIRST_ARGUMENT + (word[3] - '0');
    }
    return std::nullopt;
}

/// A constant of the game, or arithmetic.
std::optional<int64_t> ReadLiteral(const Tables& tables, const std::string& word, const std::string& scope = "") {
    if (IsName(word)) return tables.Constants().Find(word, scope);
    const auto value = Evaluate(word);
    // Infinity and NaN are refused here, because `llround` has no defined result for them.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return std::llround(*value);
}

int64_t ReadInt(const Tables& tables, const Command& command, const std::string& word) {
    const auto value = ReadLiteral(tables, word);
    if (!value) command.Fail(Quoted(word) + " is neither a number nor a constant of the game");
    // The cast wraps what 32 bits cannot hold, so such a value differs from itself: 2147483648
    // would come back negative.
    if (*value != static_cast<int32_t>(*value)) command.Fail(Quoted(word) + " is too large");
    return *value;
}

int64_t ReadTime(const Tables& tables, const Command& command, const std::string& word) {
    const auto unit = std::ranges::find(TIME_UNITS, word.back(), &TimeUnit::suffix);
    if (unit == TIME_UNITS.end()) return ReadInt(tables, command, word);
    // Rounds after multiplying, so fractions of a unit count: `1.5m` gives 90000.
    return std::llround(command.ToNumber(word.substr(0, word.size() - 1)) * static_cast<double>(unit->milliseconds));
}

int64_t ReadListedWord(const Tables& tables, const Command& command, const WordList& list, const std::string& word) {
    const auto found = list.values.find(word);
    if (found != list.values.end()) return found->second;
    // A number or constant passes even if the list does not hold it.
    const auto value = ReadLiteral(tables, word);
    if (!value) command.Fail(fmt::format("\"{}\" is none of {}", word, fmt::join(std::views::keys(list.values), ", ")));
    return *value;
}

int64_t ReadWords(const Tables& tables, const Command& command, const WordList& list, const std::string& word) {
    if (!list.isBits) return ReadListedWord(tables, command, list, word);
    int64_t bits = 0;
    for (const std::string& piece : Split(word, ',')) {
        // Words worth 1 and 4 give 5, and repeating one changes nothing.
        bits |= ReadListedWord(tables, command, list, piece);
    }
    return bits;
}

/// Negative ids are codes of the game, such as those of random prizes, and pass unchecked.
int64_t ReadReference(const Tables& tables, const Command& command, const Table& table, const std::string& word) {
    const auto named = table.idsByName.find(word);
    if (named != table.idsByName.end()) return named->second;
    const auto id = ReadLiteral(tables, word, table.ConstantScope());
    if (!id || (*id >= 0 && table.Find(static_cast<int>(*id)) == nullptr)) {
        command.Fail(fmt::format("there is no {} \"{}\"", table.layout->Kind(), word));
    }
    return *id;
}

/// `item.medal`, `part.turbo`, or with a grade `kit.roadster+2`.
int64_t ReadElement(const Tables& tables, const Command& command, const std::string& word) {
    const auto kind = std::ranges::find_if(ELEMENT_KINDS, [&](const auto& k) { return word.starts_with(k.prefix); });
    if (kind == ELEMENT_KINDS.end()) command.Fail(Quoted(word) + " should begin with item., part. or kit.");
    const size_t plus = word.find('+');
    const std::string name = word.substr(0, plus).substr(kind->prefix.size());
    const int64_t id = ReadNumber(tables, command, std::string(kind->table), name);
    // `item.none` and `item.arg0` end here, since `ReadNumber` accepts them; a negative id would
    // spoil the bits above it.
    if (id < 0) command.Fail(Quoted(word) + " names no record");
    // Without a written grade, parts and kits get grade 0 and items get `NONE`. Any grade from 0
    // up is thus too high for an item.
    const int grade = plus == std::string::npos ? std::min(0, kind->lastGrade) : command.ToInt(word.substr(plus));
    if (grade > kind->lastGrade) command.Fail(Quoted(word) + " has no such grade");
    // If `roadster` has id 7, `kit.roadster+2` gives 805306368 + 3 * 65536 + 7 = 805502983. The id
    // must stay below 65536 to keep out of the grade's bits.
    return (int64_t{kind->code} << KIND_SHIFT) + ((grade + 1) << GRADE_SHIFT) + id;
}

}  // namespace

int64_t ReadNumber(const Tables& tables, const Command& command, const std::string& type, const std::string& word) {
    // The readers below rely on this: `ReadTime` looks at the last character.
    if (word.empty()) command.Fail("a value is missing");
    if (const auto common = ReadCommonWord(word)) return *common;
    if (type == "int") return ReadInt(tables, command, word);
    if (type == "time") return ReadTime(tables, command, word);
    if (type == "element") return ReadElement(tables, command, word);
    // Tables come before word lists, so a kind of record hides a list of the same name.
    if (const Table* table = tables.Find(type)) return ReadReference(tables, command, *table, word);
    const auto list = tables.GetSchema().words.find(type);
    if (list == tables.GetSchema().words.end()) command.Fail("the layout names the unknown type " + Quoted(type));
    return ReadWords(tables, command, list->second, word);
}

Cell ReadText(const Command& command, const std::string& word) {
    if (word.empty()) return {};
    const std::vector<std::string> halves = Split(word, '|');
    if (halves.size() != 2) command.Fail(Quoted(word) + " needs both languages, as in \"Money|お金\" or \"GT|=\"");
    // Tabs separate the cells of a packaged row, so one inside a text would shift the columns
    // after it.
    if (word.find('\t') != std::string::npos) command.Fail("a text cannot hold a tab");
    return {halves[0], halves[1] == "=" ? halves[0] : halves[1]};
}

}  // namespace content
