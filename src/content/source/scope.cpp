/*
 * Holds the variables and templates of one level and passes what it lacks on to `outer_`. `Fill`
 * turns a written word into its final text: bracketed parts go through `Calculate`, and names
 * through `ValueOf`. These two call each other, since an expression may use variables and a
 * padding width may be an expression. Mistakes are reported at the `where` passed along.
 */
#include "content/source/scope.h"

#include <algorithm>

#include "content/source/expression.h"
#include "content/source/words.h"

namespace content {
namespace {

/// The position of the bracket that closes the one at `open`.
size_t FindClosing(const std::string& text, size_t open, const Location& where) {
    // Nested brackets are stepped over: in `(a*(b+1))` the one at 0 closes at 8. `text[open]` must
    // itself be a bracket, or the depth is 0 at once.
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(' || text[i] == '{') ++depth;
        if (text[i] == ')' || text[i] == '}') --depth;
        if (depth == 0) return i;
    }
    throw ContentError(where, "a bracket is never closed in " + Quoted(text));
}

/// Where the function's name begins if the bracket at `open` follows one; otherwise `open`.
size_t StartOfCall(const std::string& text, size_t open) {
    size_t start = open;
    while (start > 0 && IsNameCharacter(text[start - 1])) {
        --start;
    }
    // In `max(1,2)` the name belongs to the expression, so 0 is returned. In `row(3)` it is plain
    // text, and only the bracket is worked out, giving `row3`.
    return IsFunction(text.substr(start, open - start)) ? start : open;
}

}  // namespace

void Scope::Set(const std::string& name, const std::string& value) {
    // Only a value with an operator is worked out: `2*3` is stored as "6", while "007" keeps its
    // zeros. No lookup is given, so a text such as `left-right` does not evaluate and is stored as
    // it is.
    const bool hasOperator = value.find_first_of("+-*/%<>=&|!") != std::string::npos;
    const auto number = hasOperator ? Evaluate(value) : std::nullopt;
    variables_[name] = number ? FormatNumber(*number) : value;
}

const std::string* Scope::FindVariable(const std::string& name) const {
    const auto found = variables_.find(name);
    if (found != variables_.end()) return &found->second;
    return outer_ != nullptr ? outer_->FindVariable(name) : nullptr;
}

void Scope::Define(const Block& definition) {
    const std::vector<Word>& words = definition.statement->words;
    // The first word is the `def` itself and the second is the template's name.
    if (words.size() < 2 || !IsName(words[1].text)) throw ContentError(definition.where, "\"def\" needs a name");
    // Only this level is checked for duplicates, so a template may hide one of the same name
    // further out.
    const auto [earlier, added] = templates_.emplace(words[1].text, definition);
    if (!added) {
        throw ContentError(definition.where,
                           Quoted(words[1].text) + " is already defined at " + earlier->second.where.Text());
    }
}

const Scope::Block* Scope::FindTemplate(const std::string& name) const {
    const auto found = templates_.find(name);
    if (found != templates_.end()) return &found->second;
    return outer_ != nullptr ? outer_->FindTemplate(name) : nullptr;
}

// The nearest call going outwards, which lets a level without one answer for the call around it.
const Scope::Call* Scope::FindCall() const {
    if (call_) return &*call_;
    return outer_ != nullptr ? outer_->FindCall() : nullptr;
}

std::string Scope::Fill(const Word& word, const Location& where) const {
    // Quoted text gets no arithmetic, so its round brackets stay as written.
    if (word.quoted) return FillVariables(word, where);
    std::string text = word.text;
    // With n = 2, `tile(n+1)` becomes `tile3`. The search goes on from the inserted number, which
    // has no bracket. Variables outside brackets are filled last, so brackets in their values are
    // not worked out.
    for (size_t open = text.find('('); open != std::string::npos; open = text.find('(', open)) {
        const size_t close = FindClosing(text, open, where);
        open = StartOfCall(text, open);
        const size_t length = close - open + 1;
        const std::string expression = FillVariables({"", text.substr(open, length), false}, where);
        text.replace(open, length, FormatNumber(Calculate(expression, where)));
    }
    return FillVariables({"", text, false}, where);
}

double Scope::Calculate(const std::string& expression, const Location& where) const {
    const auto value = Evaluate(expression, [&](const std::string& name) -> std::optional<double> {
        // The value must be a number by itself, as no lookup goes along. An empty name gives
        // nothing, so that the error quotes the whole expression and not an unknown variable "".
        return name.empty() ? std::nullopt : Evaluate(ValueOf(name, where));
    });
    if (!value) throw ContentError(where, "cannot work out " + Quoted(expression));
    return *value;
}

std::string Scope::FillVariables(const Word& word, const Location& where) const {
    const std::string& text = word.text;
    std::string filled;
    // Values are added to `filled` and not scanned again, so a `$` inside a value stays a plain
    // sign.
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "${") == 0) {
            const size_t close = FindClosing(text, i + 1, where);
            filled += ValueOf(text.substr(i + 2, close - i - 2), where);
            // In quoted text only `${...}` is replaced, and a lone `$` stays. In bare words
            // `$name` runs as far as name characters go, so braces are needed when more of them
            // follow.
            i = close + 1;
        } else if (text[i] == '$' && !word.quoted) {
            const auto start = text.begin() + static_cast<std::ptrdiff_t>(i) + 1;
            const std::string name(start, std::find_if_not(start, text.end(), IsNameCharacter));
            filled += ValueOf(name, where);
            i += 1 + name.size();
        } else {
            filled += text[i++];
        }
    }
    return filled;
}

/// `reference` is a name, or `name:2` for its value padded with zeros to two digits.
std::string Scope::ValueOf(const std::string& reference, const Location& where) const {
    const size_t colon = reference.find(':');
    const std::string name = reference.substr(0, colon);
    const std::string* value = FindVariable(name);
    if (value == nullptr) throw ContentError(where, "unknown variable " + Quoted(name));
    if (colon == std::string::npos) return *value;
    // For `i:2` with i = 7 one digit is missing, giving "07". With i = 123 the difference is -1,
    // which is raised to 0 before the cast, so the value stays whole.
    const double missing = Calculate(reference.substr(colon + 1), where) - static_cast<double>(value->size());
    return std::string(static_cast<size_t>(std::max(missing, 0.0)), '0') + *value;
}

}  // namespace content
