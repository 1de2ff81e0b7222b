// Saves on their way somewhere: backups, moves to another device, cloud data and the support desk.
#include "runtime/clock.h"
#include "server/codec.h"
#include "server/refusal.h"
#include "server/scripts.h"

namespace server {
namespace {

constexpr int CODE_LENGTH = 12;
constexpr int64_t CODE_LIFE_MILLIS = int64_t{7} * 86'400'000;
constexpr int CODES_KEPT = 4;

constexpr const char* MIGRATION_NONE = "-1";
constexpr const char* MIGRATION_START = "0";
constexpr const char* MIGRATION_COMPLETE = "1";

/// A save, as a backup or on its way to another device; a game's save is a few hundred kilobytes.
constexpr size_t LARGEST_SAVE = 4 * 1024 * 1024;
constexpr size_t LARGEST_CLOUD_ITEM = 1024 * 1024;

constexpr int64_t SUPPORT_CHUNK = 1024 * 1024;
constexpr int SUPPORT_PARTS_KEPT = 1000;
constexpr const char* NOTHING_STORED = "NG\n-200\n";

struct MigrationTicket {
    std::string code;
    int64_t issuer;
    int64_t taker;  ///< 0 until the move is complete.
};

/// A completed move never expires: its sender must still learn that the save has left.
std::optional<MigrationTicket> FindTicket(const Call& call, int64_t caller) {
    const std::string guesser = GuesserOf(caller);
    call.state.codeGuesses.Admit(guesser);
    const std::string code(Trim(call.request.Find("pw").value_or("")));
    const std::optional<Row> row =
        call.db.QueryRow("SELECT issuer, taker FROM migrations WHERE code = ? AND (expires > ? OR taker IS NOT NULL)",
                         {code, quorvel::Clock::NowMillis()});
    if (row) return MigrationTicket{code, row->Number(0), row->Number(1)};
    call.state.codeGuesses.CountMiss(guesser);
    return std::nullopt;
}

/// A code serves one receiver, who may come back for it if a reply was lost.
std::string TakeableData(const Call& call, const std::optional<MigrationTicket>& ticket, int64_t caller) {
    if (ticket && (ticket->taker == 0 || ticket->taker == caller)) {
        const std::optional<Row> row = call.db.QueryRow("SELECT data FROM migrations WHERE code = ? AND expires > ?",
                                                        {ticket->code, quorvel::Clock::NowMillis()});
        if (row) return row->Text(0);
    }
    throw Refusal(ErrorCode::General,
                  {"That code is not valid,|or has expired.", "コードが違うか、|有効期限が切れています。"});
}

std::string Cancel(const Call& call, const std::optional<MigrationTicket>& ticket, int64_t caller) {
    if (!ticket) return MIGRATION_NONE;
    Require(ticket->issuer == caller);
    if (ticket->taker != 0) return MIGRATION_COMPLETE;
    call.db.Change("DELETE FROM migrations WHERE code = ?", {ticket->code});
    return MIGRATION_NONE;
}

std::string StoreSupportPart(const Call& call) {
    const Request& request = call.request;
    Require(std::ssize(request.Body()) <= SUPPORT_CHUNK);
    // The support desk takes uploads from anyone, so each address has an allowance.
    call.state.supportUploads.Take(request.Peer());
    const std::string sender = request.Text(request.Find("name") ? "name" : "date");
    call.db.Change("INSERT INTO support_uploads (sender, file, part, data) VALUES (?, ?, ?, ?)",
                   {sender, request.Text("file"), request.Number("index", 0), Blob{request.Body()}});
    call.db.Change("DELETE FROM support_uploads WHERE id <= last_insert_rowid() - ?", {SUPPORT_PARTS_KEPT});
    return "OK\n";
}

}  // namespace

std::string IssueMigrationCode(Database& db, int64_t issuer, std::string_view data) {
    const int64_t now = quorvel::Clock::NowMillis();
    db.Change("UPDATE migrations SET data = x'' WHERE expires <= ? AND length(data) > 0", {now});
    const std::string code = RandomCode(CODE_LENGTH);
    db.Change("INSERT INTO migrations VALUES (?, ?, NULL, ?, ?)", {code, issuer, now + CODE_LIFE_MILLIS, Blob{data}});
    db.Change(
        "DELETE FROM migrations WHERE issuer = ?1 AND rowid NOT IN "
        "(SELECT rowid FROM migrations WHERE issuer = ?1 ORDER BY rowid DESC LIMIT ?2)",
        {issuer, CODES_KEPT});
    return code;
}

std::string StoreBackup(const Call& call) {
    Require(call.request.Text("mode") == "set" && !call.request.Body().empty());
    Require(call.request.Body().size() <= LARGEST_SAVE);
    call.db.Change("REPLACE INTO backups VALUES (?, ?)", {call.Caller(), Blob{call.request.Body()}});
    return "";
}

std::string Migration(const Call& call) {
    const int64_t caller = call.Caller();
    const std::string mode = call.request.Text("mode");
    if (mode == "start") {
        Require(!call.request.Body().empty() && call.request.Body().size() <= LARGEST_SAVE);
        return IssueMigrationCode(call.db, caller, call.request.Body());
    }

    const std::optional<MigrationTicket> ticket = FindTicket(call, caller);
    if (mode == "read") return TakeableData(call, ticket, caller);
    if (mode == "cancel") return Cancel(call, ticket, caller);
    if (mode == "state") return !ticket ? MIGRATION_NONE : ticket->taker != 0 ? MIGRATION_COMPLETE : MIGRATION_START;
    if (mode == "check") return ticket && ticket->taker == 0 ? "1" : "-1";

    Require(mode == "complete");
    TakeableData(call, ticket, caller);
    call.db.Change("UPDATE migrations SET taker = ? WHERE code = ?", {caller, ticket->code});
    return MIGRATION_COMPLETE;
}

std::string CloudData(const Call& call) {
    // Here the user id is the account of the companion app, which is all that such a request is known by: its name is
    // the credential, and an address that keeps guessing names is turned away from writing as from reading.
    const std::string account = call.request.Text("userid");
    const std::string mode = call.request.Text("mode");
    call.state.codeGuesses.Admit(call.request.Peer());
    if (mode == "set_data") {
        Require(call.request.Body().size() <= LARGEST_CLOUD_ITEM);
        // Each account holds one item. A new account counts against its address's allowance, as a player's does.
        if (!call.db.QueryRow("SELECT 1 FROM cloud_data WHERE account = ?", {account})) {
            call.state.newAccounts.Take(call.request.Peer());
        }
        call.db.Change("REPLACE INTO cloud_data VALUES (?, ?)", {account, Blob{call.request.Body()}});
        return "";
    }
    Require(mode == "get_data");
    const std::optional<Row> row = call.db.QueryRow("SELECT data FROM cloud_data WHERE account = ?", {account});
    if (!row) call.state.codeGuesses.CountMiss(call.request.Peer());
    return row ? row->Text(0) : "";
}

std::string SupportTransfer(const Call& call) {
    const Request& request = call.request;
    if (request.Find("file")) return StoreSupportPart(call);

    call.state.codeGuesses.Admit(request.Peer());
    const std::string name = request.Text(request.Find("delete") ? "delete" : "load");
    const auto stored = call.db.QueryRow("SELECT length(data) FROM support_downloads WHERE name = ?", {name});
    if (!stored) {
        call.state.codeGuesses.CountMiss(request.Peer());
        return NOTHING_STORED;
    }
    if (request.Find("delete")) {
        call.db.Change("DELETE FROM support_downloads WHERE name = ?", {name});
        return "OK\n";
    }
    if (request.Find("size")) return stored->Text(0);
    return call.db
        .Query("SELECT substr(data, ? + 1, ?) FROM support_downloads WHERE name = ?",
               {request.Number("pos", 0), request.Number("len", 0, SUPPORT_CHUNK), name})
        .front()
        .Text(0);
}

}  // namespace server
