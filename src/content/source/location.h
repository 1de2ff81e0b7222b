// Where something stands in a content source, and the error that points there.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace content {

/// A line of a source file, with the chain of template calls that led to it.
struct Location {
    std::shared_ptr<const std::string> file;
    int line = 0;
    std::shared_ptr<const Location> caller;

    /// "file:line".
    std::string Text() const;
};

/// Anything that stops a run of the compiler. `what()` is ready to be shown.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    /// A mistake in a source, worded as compilers do so that editors can jump to it.
    ContentError(const Location& where, const std::string& message);
};

}  // namespace content
