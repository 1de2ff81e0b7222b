// A thin layer over SQLite. Values only ever reach it as bound parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "runtime/errors.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

struct DatabaseError : quorvel::IOException {
    using IOException::IOException;
};

/// Bytes to be stored as they are, rather than as text.
struct Blob {
    std::string_view bytes;

    bool operator==(const Blob&) const = default;
};

using Parameter = std::variant<std::nullptr_t, int64_t, std::string, Blob>;
using Parameters = std::vector<Parameter>;

/// One row of a result. Every cell is kept in its text form, which is how the protocol sends it.
struct Row {
    std::vector<std::optional<std::string>> cells;

    /// Empty, or 0, for NULL.
    std::string Text(int column) const;
    int64_t Number(int column) const;
};

class Database {
public:
    /// Opens the file, or makes one that only its owner can read. ":memory:" keeps nothing.
    explicit Database(const std::string& path);

    /// Runs statements without parameters.
    void Execute(const char* script);

    std::vector<Row> Query(const std::string& sql, const Parameters& parameters = {});
    std::optional<Row> QueryRow(const std::string& sql, const Parameters& parameters = {});

    /// The first cell of the result; 0 without one.
    int64_t QueryNumber(const std::string& sql, const Parameters& parameters = {});

    /// Runs a statement and returns the number of rows that it changed.
    int Change(const std::string& sql, const Parameters& parameters = {});

    /// Keeps all that `work` writes, durably, or nothing if it throws. Transactions may nest.
    void Transaction(const std::function<void()>& work);

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3_stmt* Prepare(const std::string& sql);
    void Check(int status) const;

    std::unique_ptr<sqlite3, Closer> connection_;
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Closer>> statements_;
};

}  // namespace server
