/*
 * Runs the statements of a source file and leaves plain commands, with conditions, loops and
 * template calls worked out. `Run` walks a list of statements, and `RunBlock` gives each block a
 * scope of its own and calls `Run` again, so nesting in the source becomes recursion. A template's
 * body runs in a scope under its definition, while the block handed to it runs under the caller's
 * scope, once for each `yield`. Templates must be defined before the statements that call them
 * run: `RunBlock` sees to its own block, and `DefineTemplates` to the top level of a file.
 */
#include "content/source/expander.h"

#include <algorithm>
#include <cmath>

#include "content/source/expression.h"
#include "content/source/words.h"

namespace content {
namespace {

constexpr int MAX_CALL_DEPTH = 100;
constexpr double MAX_LOOP_STEPS = 100000;
/// As a parameter it gathers a call's other options; as a word in the template it hands them on.
constexpr std::string_view OTHER_OPTIONS = "...";

bool IsOtherOptions(const Word& word) {
    return word.key.empty() && !word.quoted && word.text == OTHER_OPTIONS;
}

// In `def box w h=2` the first parameter has its name in the text, the second has it in the key
// and its default in the text.
const std::string& ParameterName(const Word& parameter) {
    return parameter.key.empty() ? parameter.text : parameter.key;
}

Location LocationOf(const Statement& statement, const Location& context) {
    return {context.file, statement.line, context.caller};
}

// The definition keeps pointers to the statement and the scope, so both must stay alive and in
// place for as long as the template can be called.
void DefineAll(const std::vector<Statement>& statements, Scope& scope, const Location& context) {
    for (const Statement& statement : statements) {
        if (statement.Name() == "def") scope.Define({&statement, &scope, LocationOf(statement, context)});
    }
}

/// The statement with its words filled in, still without a body.
Command FillWords(const Statement& statement, const Scope& scope, const Location& where) {
    Command command;
    command.where = where;
    command.name = scope.Fill(statement.words[0], where);
    for (size_t i = 1; i < statement.words.size(); ++i) {
        const Word& word = statement.words[i];
        // The options are spliced in where the word stands, and the last of equal keys wins:
        // `size=3 ...` lets the caller change the size, `... size=3` does not. Outside a template
        // the word is an ordinary argument.
        if (IsOtherOptions(word) && scope.FindCall() != nullptr) {
            std::ranges::copy(scope.FindCall()->otherOptions, std::back_inserter(command.options));
        } else if (word.key.empty()) {
            command.args.push_back(scope.Fill(word, where));
        } else {
            command.options.push_back({word.key, scope.Fill(word, where)});
        }
    }
    return command;
}

void AppendRange(const Command& loop, const std::string& range, std::vector<std::string>& values) {
    const size_t dots = range.find("..");
    const double first = loop.ToNumber(range.substr(0, dots));
    const double last = loop.ToNumber(range.substr(dots + 2));
    const double step = loop.Number("step", 1);
    // The small addition saves an end that rounding would lose: 0.3 / 0.1 comes out just under 3,
    // so `0..0.3` with a step of 0.1 would stop at 0.2. A range that runs against its step gives a
    // negative count and so no values.
    const double steps = std::floor((last - first) / step + 1e-9);
    if (step == 0 || steps > MAX_LOOP_STEPS) loop.Fail("this loop is too long");
    for (int i = 0; i <= steps; ++i) {
        values.push_back(FormatNumber(first + i * step));
    }
}

std::vector<std::string> LoopValues(const Command& loop) {
    std::vector<std::string> values;
    for (size_t i = 2; i < loop.args.size(); ++i) {
        // Splitting once more lets a single variable hold a whole list of values.
        for (const std::string& word : Split(loop.args[i], ' ')) {
            // A word with a colon holds the values for several names, and stays whole even if it
            // has dots.
            if (word.find("..") != std::string::npos && word.find(':') == std::string::npos) {
                AppendRange(loop, word, values);
            } else {
                values.push_back(word);
            }
        }
    }
    return values;
}

/// `$a == word` and `$a != word` compare texts; anything else is an expression.
bool Holds(const Statement& statement, const Scope& scope, const Location& where) {
    const Command test = FillWords(statement, scope, where);
    test.Expect(1, Command::ANY_NUMBER);
    const std::vector<std::string>& args = test.args;
    // Looks at the word as written, since the filled one no longer shows that it came from a
    // variable.
    const bool comparesTexts = args.size() == 3 && statement.words[1].text.starts_with('$');
    if (comparesTexts && args[1] == "==") return args[0] == args[2];
    if (comparesTexts && args[1] == "!=") return args[0] != args[2];
    std::string expression;
    // Blanks in an expression split it into arguments, so `$n + 1 > 3` arrives in five pieces and
    // is joined again.
    for (const std::string& arg : args) {
        expression += arg;
    }
    return scope.Calculate(expression, test.where) != 0;
}

/// Sets the parameters of `definition` in `scope` and returns the options that are none of them.
std::vector<Option> BindParameters(const Command& call, const Scope::Block& definition, Scope& scope) {
    const std::vector<Word>& words = definition.statement->words;
    std::vector<Option> others = call.options;
    size_t position = 0;
    // Starts after `def` and the name. A named option fills its parameter without using up a
    // position: with `def box w h=2`, the call `box 5 w=3` sets `w` to 3 and `h` to 5.
    for (auto parameter = words.begin() + 2; parameter != words.end(); ++parameter) {
        if (IsOtherOptions(*parameter)) continue;
        const std::string& name = ParameterName(*parameter);
        const bool named = std::erase_if(others, [&](const Option& option) { return option.key == name; }) > 0;
        if (named) {
            scope.Set(name, call.Text(name));
        } else if (position < call.args.size()) {
            scope.Set(name, call.args[position++]);
        } else if (!parameter->key.empty()) {
            // The default is filled in the new scope, so it can use the parameters before it, and
            // its errors point at the definition.
            scope.Set(name, scope.Fill(*parameter, definition.where));
        } else {
            call.Fail(Quoted(call.name) + " lacks its " + Quoted(name));
        }
    }
    if (position < call.args.size()) call.Fail("too many arguments for " + Quoted(call.name));
    if (!others.empty() && std::ranges::none_of(words, IsOtherOptions)) {
        call.Fail(Quoted(call.name) + " has no parameter " + Quoted(others[0].key));
    }
    return others;
}

class Expander {
public:
    /// Runs `statements` in `scope`; `context` gives their file and their callers.
    void Run(const std::vector<Statement>& statements, Scope& scope, const Location& context,
             std::vector<Command>& out) {
        bool elseIsDue = false;
        for (const Statement& statement : statements) {
            const Location where = LocationOf(statement, context);
            if (statement.Name() == "if") {
                elseIsDue = !Holds(statement, scope, where);
                if (!elseIsDue) RunBlock(statement, scope, where, out);
            } else if (statement.Name() == "else") {
                if (statement.words.size() > 1) throw ContentError(where, "\"else\" takes only a block");
                if (elseIsDue) RunBlock(statement, scope, where, out);
            } else {
                // A statement in between cuts an `else` off from its `if`.
                elseIsDue = false;
                RunStatement(statement, scope, where, out);
            }
        }
    }

private:
    void RunStatement(const Statement& statement, Scope& scope, const Location& where, std::vector<Command>& out) {
        const std::string& name = statement.Name();
        if (name == "def") return;
        if (name == "let") return RunLet(statement, scope, where);
        if (name == "for") return RunLoop(statement, scope, where, out);
        if (name == "yield") return RunYield(statement, scope, where, out);

        Command command = FillWords(statement, scope, where);
        // The block of a template call is not run here but handed on, to be run when the template
        // yields.
        if (const Scope::Block* definition = scope.FindTemplate(command.name)) {
            return RunTemplate(command, *definition, {&statement, &scope, where}, out);
        }
        RunBlock(statement, scope, where, command.body);
        out.push_back(std::move(command));
    }

    void RunBlock(const Statement& owner, const Scope& outer, const Location& context, std::vector<Command>& out) {
        Scope scope(&outer);
        // All definitions go in before the first statement runs, so a template can be called above
        // its `def`.
        DefineAll(owner.body, scope, context);
        Run(owner.body, scope, context, out);
    }

    static void RunLet(const Statement& statement, Scope& scope, const Location& where) {
        for (size_t i = 1; i < statement.words.size(); ++i) {
            const Word& word = statement.words[i];
            if (!IsName(word.key)) throw ContentError(where, "write \"let name=value\"");
            scope.Set(word.key, scope.Fill(word, where));
        }
    }

    void RunLoop(const Statement& statement, const Scope& outer, const Location& where, std::vector<Command>& out) {
        const Command loop = FillWords(statement, outer, where);
        loop.Expect(3, Command::ANY_NUMBER, "step index");
        if (loop.Arg(1) != "in") loop.Fail("write \"for name in values\"");
        const std::vector<std::string> names = Split(loop.Arg(0), ',');
        int index = 0;
        for (const std::string& value : LoopValues(loop)) {
            // With `for x,y in 1:2 3:4` the first round sets `x` to 1 and `y` to 2. With a single
            // name a colon is plain text.
            const std::vector<std::string> parts = names.size() > 1 ? Split(value, ':') : std::vector{value};
            if (parts.size() != names.size()) loop.Fail(Quoted(value) + " does not match " + Quoted(loop.Arg(0)));
            Scope scope(&outer);
            for (size_t i = 0; i < names.size(); ++i) {
                scope.Set(names[i], parts[i]);
            }
            if (const auto counter = loop.Find("index")) scope.Set(*counter, std::to_string(index++));
            RunBlock(statement, scope, where, out);
        }
    }

    void RunTemplate(const Command& call, const Scope::Block& definition, const Scope::Block& block,
                     std::vector<Command>& out) {
        // Counts the calls that are inside one another, not those in a row; the 101st level fails
        // before the recursion can use up the stack.
        if (++depth_ > MAX_CALL_DEPTH) call.Fail(Quoted(call.name) + " calls itself without end");
        // The parent is the scope of the definition, not that of the call, so the caller's own
        // variables reach the template as parameters.
        Scope scope(definition.scope);
        scope.SetCall({block, BindParameters(call, definition, scope)});
        const Location context{definition.where.file, 0, std::make_shared<const Location>(call.where)};
        RunBlock(*definition.statement, scope, context, out);
        --depth_;
    }

    /// Runs the block of the template's caller, which sees the options of `yield` as variables.
    void RunYield(const Statement& statement, const Scope& outer, const Location& where, std::vector<Command>& out) {
        const Command yield = FillWords(statement, outer, where);
        const Scope::Call* call = outer.FindCall();
        if (call == nullptr) yield.Fail("\"yield\" belongs inside a \"def\"");
        // Hangs under the scope where the template was called, so the block sees the variables
        // around it as well as the options set below.
        Scope scope(call->block.scope);
        for (const Option& option : yield.options) {
            scope.Set(option.key, option.value);
        }
        RunBlock(*call->block.statement, scope, call->block.where, out);
    }

    int depth_ = 0;
};

}  // namespace

void DefineTemplates(const SourceFile& file, Scope& scope) {
    DefineAll(file.statements, scope, {file.path, 0, nullptr});
}

// `scope` must already hold the file's templates, because `Run` skips each `def`. A `let` at the
// top level is set in this same scope and outlasts the call.
std::vector<Command> Expand(const SourceFile& file, Scope& scope) {
    std::vector<Command> commands;
    Expander().Run(file.statements, scope, {file.path, 0, nullptr}, commands);
    return commands;
}

}  // namespace content
