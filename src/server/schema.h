// The server's tables.
#pragma once

#include "server/database.h"

namespace server {

/// Makes the tables in a new database, and refuses one that a newer server wrote.
void EnsureSchema(Database& database);

}  // namespace server
