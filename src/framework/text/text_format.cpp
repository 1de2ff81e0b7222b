/*
 * Turns a comma-separated override string into a font size, two coordinate rules and an anchor,
 * and applies them to values that callers pass in. Init fills the fields and the getters only read
 * them; an unset rule or anchor hands back its input. Rules hold whole tenths, which GetXY divides
 * again.
 */
#include "framework/text/text_format.h"

#include "framework/base/boxed.h"
#include "framework/base/string_util.h"
#include "framework/text/text_metrics.h"

namespace quorvel {
namespace {

using Operation = TextFormat::Operation;

enum Part { FONT_SIZE, X_RULE, Y_RULE, ANCHOR };

constexpr float TENTHS = 10;

Operation OperationOf(char16_t sign) {
    switch (sign) {
        case u'+':
            return Operation::Add;
        case u'-':
            return Operation::Subtract;
        case u'*':
            return Operation::Multiply;
        case u'/':
            return Operation::Divide;
        default:
            return Operation::Absolute;
    }
}

// A leading sign is an operator: "-2" subtracts 2, kept as 20 tenths, and cannot mean the position
// -2. The text must not be empty, which Init ensures by skipping empty parts.
TextFormat::Rule ParseRule(const String& text) {
    const Operation operation = OperationOf(text[0]);
    const String number = operation == Operation::Absolute ? text : text.Substring(1);
    return {operation, ToInt(JFloat::ParseFloat(number) * TENTHS)};
}

}  // namespace

// Resets the fields first, so nothing of an earlier format outlives a shorter one.
void TextFormat::Init(const String& format) {
    *this = TextFormat();
    const Array<String> parts = StringUtil::Split(format, ",");
    for (int i = 0; i < parts.Length(); i++) {
        const String part = parts[i].Trim();
        if (part.IsNullOrEmpty()) continue;
        if (i == FONT_SIZE) font_ = JInteger::ParseInt(part);
        if (i == X_RULE) x_ = ParseRule(part);
        if (i == Y_RULE) y_ = ParseRule(part);
        if (i == ANCHOR) anchor_ = JInteger::ParseInt(part);
    }
}

float TextFormat::GetXY(float basis, const std::optional<Rule>& rule) {
    if (!rule) return basis;
    const float value = static_cast<float>(rule->tenths) / TENTHS;
    switch (rule->operation) {
        case Operation::Absolute:
            return value;
        case Operation::Add:
            return basis + value;
        case Operation::Subtract:
            return basis - value;
        case Operation::Multiply:
            return basis * value;
        default:
            return basis / value;
    }
}

int TextFormat::GetAnchor(int anchor) const {
    // KEEP is -1, all bits set: without this return it would clear both groups and then set every
    // flag.
    if (anchor_ == KEEP) return anchor;
    for (const int group : {text_metrics::HORIZONTAL_ANCHORS, text_metrics::VERTICAL_ANCHORS}) {
        if ((anchor_ & group) != 0) anchor &= ~group;
    }
    return anchor | anchor_;
}

}  // namespace quorvel
