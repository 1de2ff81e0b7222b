// The drawing programs as the driver built them, kept in the cache folder so that a later start links them from there
// rather than compiling their source again.
#pragma once

#include <string>

namespace host::gl {

/// Links `program` from what the driver made of `source` before; false, and nothing linked, when no copy is kept or
/// the driver refuses the one kept (another driver or version made it, or it was damaged).
bool LoadProgram(unsigned program, const std::string& source);

/// True when a copy of what the driver made of `source` is kept, whether or not the driver will take it.
bool IsProgramKept(const std::string& source);

/// Keeps what the driver made of `program`, just linked from `source`, to be written by `SavePrograms`.
void KeepProgram(unsigned program, const std::string& source);

/// Writes the programs kept, when any of them was built rather than loaded. A cache that cannot be written only costs
/// the next start its compiling.
void SavePrograms();

/// Reads the kept programs again at the next load: a new context may come with another driver.
void ForgetPrograms();

}  // namespace host::gl
