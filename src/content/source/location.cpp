/*
 * Words an error as one line for the mistake, followed by a note for each step outwards through
 * the `caller` chain, innermost call first.
 */
#include "content/source/location.h"

namespace content {
namespace {

// Keeps the message readable when templates call each other deeply; callers further out are left
// off.
constexpr int MAX_CALLERS_SHOWN = 8;

std::string Describe(const Location& where, const std::string& message) {
    std::string text = where.Text() + ": error: " + message;
    const Location* caller = where.caller.get();
    for (int shown = 0; caller != nullptr && shown < MAX_CALLERS_SHOWN; ++shown) {
        text += "\n" + caller->Text() + ": note: called from here";
        caller = caller->caller.get();
    }
    return text;
}

}  // namespace

std::string Location::Text() const {
    return (file ? *file : "?") + ":" + std::to_string(line);
}

ContentError::ContentError(const Location& where, const std::string& message)
    : std::runtime_error(Describe(where, message)) {}

}  // namespace content
