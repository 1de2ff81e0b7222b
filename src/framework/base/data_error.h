// The error of a packaged file that the game cannot do without.
#pragma once

#include "framework/base/exceptions.h"

namespace quorvel {

/// A packaged file that is missing or cannot be read, so that only installing the game again mends it.
class DataErrorException : public QuorvelException {
public:
    /// `file` as the player finds it under the game's data folder. The message, which the error's full text shows
    /// where the game cannot start, names it and says to reinstall, in English, as the language may not be chosen yet.
    DataErrorException(const String& file, const String& cause);

    const String& File() const { return file_; }

private:
    String file_;
};

/// Runs `load`, and turns what it throws into the data error of `file`.
template <class Load>
auto LoadPackaged(const String& file, Load load) {
    try {
        return load();
    } catch (const DataErrorException&) {
        throw;
    } catch (const InterruptedException&) {
        throw;
    } catch (const Exception& e) {
        throw DataErrorException(file, e.ToString());
    }
}

}  // namespace quorvel
