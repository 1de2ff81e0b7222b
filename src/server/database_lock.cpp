#include "server/database_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace server {

DatabaseLock::DatabaseLock(const std::string& path) {
    if (path == ":memory:") return;
    // The lock belongs to the file itself, whichever name reaches it. It is not one of the locks that SQLite takes, so
    // the operator's commands still open the database beside a running server.
    const int file = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0) throw DatabaseError("Cannot open " + path + ": " + std::strerror(errno));
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(file);
        if (error != EWOULDBLOCK) throw DatabaseError("Cannot lock " + path + ": " + std::strerror(error));
        throw DatabaseInUse("Another server is already running on the database " + path +
                            ". Stop it first, or choose another file with --database.");
    }
    descriptor_ = file;
}

DatabaseLock::~DatabaseLock() {
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace server
