/*
 * Runs SQL on one SQLite connection and returns results as text cells. `QueryRow`, `QueryNumber`
 * and `Change` all go through `Query`, which takes a compiled statement from the cache, binds the
 * parameters and copies out the rows. `Transaction` wraps such calls and undoes them if the work
 * or the commit throws.
 */
#include "server/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "runtime/checked.h"
#include "server/codec.h"

namespace server {
namespace {

constexpr int BUSY_TIMEOUT_MILLIS = 5000;
constexpr size_t MOST_CACHED_STATEMENTS = 256;

struct Binder {
    sqlite3_stmt* statement;
    int index;

    int operator()(std::nullptr_t) const { return sqlite3_bind_null(statement, index); }
    int operator()(int64_t number) const { return sqlite3_bind_int64(statement, index, number); }
    // SQLITE_STATIC lets SQLite read the caller's bytes in place, so the parameters must stay
    // alive and unchanged until `Query` clears the bindings.
    int operator()(const std::string& text) const {
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    int operator()(Blob blob) const {
        // An empty view may hold a null pointer, which SQLite would bind as NULL instead of an
        // empty blob.
        if (blob.bytes.empty()) return sqlite3_bind_zeroblob(statement, index, 0);
        return sqlite3_bind_blob64(statement, index, blob.bytes.data(), blob.bytes.size(), SQLITE_STATIC);
    }
};

Row ReadRow(sqlite3_stmt* statement) {
    Row row;
    row.cells.resize(sqlite3_column_count(statement));
    for (int column = 0; column < std::ssize(row.cells); column++) {
        // Asked before the cell is read, because reading a number as a blob converts it: 42
        // becomes the text "42".
        if (sqlite3_column_type(statement, column) == SQLITE_NULL) continue;
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        row.cells[column].emplace(bytes, bytes + sqlite3_column_bytes(statement, column));
    }
    return row;
}

}  // namespace

std::string Row::Text(int column) const {
    return quorvel::At(cells, column).value_or("");
}

int64_t Row::Number(int column) const {
    return ParseNumber(Text(column)).value_or(0);
}

void Database::Closer::operator()(sqlite3* connection) const {
    // SQLite refuses to close while statements are open; `statements_` is declared after
    // `connection_`, so it is destroyed first.
    sqlite3_close(connection);
}

void Database::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Database(const std::string& path) {
    if (path != ":memory:") {
        // The file holds every player's credential, and SQLite would make it readable by all.
        const int file = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
        // O_EXCL gives a descriptor only for a file made just now. Closing one of an existing file
        // would drop the locks that SQLite holds on it in this process.
        if (file >= 0) close(file);
    }
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(path.c_str(), &connection);
    // Owned before the status is checked, since a failed open usually still hands out a connection
    // that must be closed.
    connection_.reset(connection);
    if (status != SQLITE_OK) throw DatabaseError("Cannot open " + path + ": " + sqlite3_errstr(status));
    sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MILLIS);
    Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
}

void Database::Check(int status) const {
    if (status != SQLITE_OK && status != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(connection_.get()));
}

void Database::Execute(const char* script) {
    Check(sqlite3_exec(connection_.get(), script, nullptr, nullptr, nullptr));
}

sqlite3_stmt* Database::Prepare(const std::string& sql) {
    // Clearing finalizes every cached statement, so no pointer from an earlier call may still be
    // in use; `Query` keeps its own only until it returns.
    if (statements_.size() > MOST_CACHED_STATEMENTS) statements_.clear();
    auto& cached = statements_[sql];
    if (!cached) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(connection_.get(), sql.c_str(), -1, &statement, nullptr));
        cached.reset(statement);
    }
    return cached.get();
}

std::vector<Row> Database::Query(const std::string& sql, const Parameters& parameters) {
    sqlite3_stmt* statement = Prepare(sql);
    // Runs on a throw as well, so that a cached statement never stays half stepped or keeps
    // pointers to old parameters.
    const quorvel::Finally reset([statement] {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    });
    int index = 1;
    for (const Parameter& parameter : parameters) {
        Check(std::visit(Binder{statement, index++}, parameter));
    }
    std::vector<Row> rows;
    int status = sqlite3_step(statement);
    for (; status == SQLITE_ROW; status = sqlite3_step(statement)) {
        rows.push_back(ReadRow(statement));
    }
    Check(status);
    return rows;
}

std::optional<Row> Database::QueryRow(const std::string& sql, const Parameters& parameters) {
    std::vector<Row> rows = Query(sql, parameters);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

int64_t Database::QueryNumber(const std::string& sql, const Parameters& parameters) {
    const std::optional<Row> row = QueryRow(sql, parameters);
    return row ? row->Number(0) : 0;
}

int Database::Change(const std::string& sql, const Parameters& parameters) {
    Query(sql, parameters);
    return sqlite3_changes(connection_.get());
}

void Database::Transaction(const std::function<void()>& work) {
    // Autocommit is off inside a transaction, so a nested call takes a savepoint, and its work
    // lasts only if the outermost commits. BEGIN IMMEDIATE takes the write lock up front, not
    // halfway through the work.
    const bool outermost = sqlite3_get_autocommit(connection_.get()) != 0;
    Query(outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT nested");
    bool kept = false;
    const quorvel::Finally undo([&] {
        // This can only fail where SQLite has rolled back already.
        const char* rollback = outermost ? "ROLLBACK" : "ROLLBACK TO nested; RELEASE nested";
        if (!kept) sqlite3_exec(connection_.get(), rollback, nullptr, nullptr, nullptr);
    });
    work();
    Query(outermost ? "COMMIT" : "RELEASE nested");
    kept = true;
}

}  // namespace server
