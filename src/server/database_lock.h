// Only one server at a time on a database file.
#pragma once

#include <string>

#include "server/database.h"

namespace server {

struct DatabaseInUse : DatabaseError {
    using DatabaseError::DatabaseError;
};

/// Keeps every other server off a database file while it lives, by whatever name it is given (a link, a relative
/// path): each server keeps part of what it serves in memory, such as its score boards, which another would not see.
/// The system lifts the lock when the process ends, so a crash never keeps the next server out. ":memory:" is nobody
/// else's, and takes none.
///
/// It must outlive every `Database` of the file in this process: closing any descriptor of a file lets go of the
/// locks that SQLite holds on it.
class DatabaseLock {
public:
    /// Makes the file if there is none, as `Database` would. Throws DatabaseInUse while another server holds it.
    explicit DatabaseLock(const std::string& path);
    ~DatabaseLock();

    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace server
