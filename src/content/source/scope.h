// The variables and templates that a statement can see, and how they fill in its words.
#pragma once

#include <map>
#include <string>

#include "content/source/command.h"
#include "content/source/parser.h"

namespace content {

class Scope {
public:
    /// A block of statements with the scope and the file in which it was written.
    struct Block {
        const Statement* statement = nullptr;
        const Scope* scope = nullptr;
        Location where;
    };

    /// What a template was given beside its parameters.
    struct Call {
        Block block;
        std::vector<Option> otherOptions;
    };

    explicit Scope(const Scope* outer = nullptr) : outer_(outer) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    /// Sets a variable. Arithmetic is worked out here, so that `$w*2` means the same whatever `w` was given as.
    void Set(const std::string& name, const std::string& value);
    const std::string* FindVariable(const std::string& name) const;

    /// Adds the template that the `def` statement of `definition` describes.
    void Define(const Block& definition);
    const Block* FindTemplate(const std::string& name) const;

    void SetCall(Call call) { call_ = std::move(call); }
    /// The innermost template call; null outside of any template.
    const Call* FindCall() const;

    /// The text of `word` with `$name`, `${name}` and `(expression)` replaced; in quotes, only `${name}`.
    std::string Fill(const Word& word, const Location& where) const;
    /// The value of an expression, in which variables need no `$`.
    double Calculate(const std::string& expression, const Location& where) const;

private:
    std::string FillVariables(const Word& word, const Location& where) const;
    std::string ValueOf(const std::string& reference, const Location& where) const;

    const Scope* outer_;
    std::map<std::string, std::string> variables_;
    std::map<std::string, Block> templates_;
    std::optional<Call> call_;
};

}  // namespace content
