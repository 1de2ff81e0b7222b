// Backups in the background, and moving the saves to another device.
#include "framework/base/boxed.h"
#include "framework/base/clock_time.h"
#include "framework/base/config.h"
#include "framework/base/jrandom.h"
#include "framework/base/jstring.h"
#include "framework/base/log.h"
#include "framework/io/compressor.h"
#include "framework/io/http.h"
#include "framework/io/player_prefs.h"
#include "runtime/clock.h"
#include "service/client_environment.h"
#include "service/quorvel_base.h"

namespace quorvel {
namespace {

constexpr int64_t SECOND = 1000;
constexpr int64_t MINUTE = 60 * SECOND;
constexpr int64_t DAY = 24 * 60 * MINUTE;

constexpr int64_t MEAN_INTERVAL = 3 * DAY;
constexpr int64_t INTERVAL_SPREAD = 4 * DAY;

/// The least time between two attempts.
constexpr int64_t PAUSE_AFTER_UPLOAD = 3 * MINUTE;
constexpr int64_t PAUSE_WITHOUT_DATA = 30 * SECOND;
constexpr std::array PAUSE_AFTER_FAILURES = {5 * MINUTE, 10 * MINUTE, 30 * MINUTE, 60 * MINUTE};

constexpr std::string_view COMPRESSED_MARK = "ZIP";
constexpr int MARK_LENGTH = COMPRESSED_MARK.size();

int NowSeconds() {
    return static_cast<int>(ClockTime::GetTime() / SECOND);
}

void RestartWaiting() {
    PlayerPrefs::SetInt(QuorvelBase::BACKUP_LASTTIME_PREF, NowSeconds());
    PlayerPrefs::Save();
}

/// Reserves a backup once the waiting period is over.
void ScheduleBackup(int defaultIntervalSeconds) {
    const int interval = PlayerPrefs::GetInt(QuorvelBase::BACKUP_INTERVAL_PREF, defaultIntervalSeconds);
    if (!PlayerPrefs::HasKey(QuorvelBase::BACKUP_LASTTIME_PREF)) RestartWaiting();
    const int elapsed = NowSeconds() - PlayerPrefs::GetInt(QuorvelBase::BACKUP_LASTTIME_PREF);
    if (elapsed < 0) {
        RestartWaiting();
    } else if (elapsed > interval) {
        PlayerPrefs::SetInt(QuorvelBase::BACKUP_RESERVE_PREF, 1);
        PlayerPrefs::DeleteKey(QuorvelBase::BACKUP_INTERVAL_PREF);
        RestartWaiting();
    }
}

String MigrationRequest(const String& mode, const String& pw) {
    return "migration.php" + QuorvelBase::MakeQuery("mode", mode) + QuorvelBase::MakeQuery("pw", pw);
}

}  // namespace

bool QuorvelBase::IsAutoBackup() {
    return ui::Call([] { return PlayerPrefs::GetInt(BACKUP_AUTO_PREF, 1) == 1; });
}

void QuorvelBase::SetAutoBackup(bool on) {
    ui::Run([on] {
        PlayerPrefs::SetInt(BACKUP_AUTO_PREF, on ? 1 : 0);
        PlayerPrefs::Save();
    });
}

void QuorvelBase::SetBackupMethod(BackupDelegate method) {
    SetBackupMethod(std::move(method), MEAN_INTERVAL + JRandom(ClockSeed()).NextInt() % INTERVAL_SPREAD);
}

void QuorvelBase::SetBackupMethod(BackupDelegate method, int64_t autoBackupInterval) {
    backupMethod_ = std::move(method);
    autoBackupInterval_ = autoBackupInterval;
    if (autoBackupInterval <= 0 || PlayerPrefs::HasKey(BACKUP_INTERVAL_PREF)) return;
    PlayerPrefs::SetInt(BACKUP_INTERVAL_PREF, static_cast<int>(autoBackupInterval / SECOND));
    PlayerPrefs::Save();
}

void QuorvelBase::BackupUploadReserve() {
    ui::Run([] {
        PlayerPrefs::SetInt(BACKUP_RESERVE_PREF, 1);
        PlayerPrefs::Save();
    });
}

void QuorvelBase::UpdateBackupReserve() {
    if (thBackupThread_ || !start_ || !backupMethod_) return;
    if (IsAutoBackup() && autoBackupInterval_ > 0) ScheduleBackup(static_cast<int>(autoBackupInterval_ / SECOND));
    if (PlayerPrefs::GetInt(BACKUP_RESERVE_PREF) != 1) return;
    thBackupThread_ = Make<Thread>([self = Self(this)] { self->RunBackupWorker(); });
    thBackupThread_->Start();
}

void QuorvelBase::RunBackupWorker() {
    const Finally done([this] { thBackupThread_ = nullptr; });
    ui::Run([] { PlayerPrefs::DeleteKey(BACKUP_RESERVE_PREF); });
    bool uploaded = false;
    int64_t pause = 0;
    try {
        uploaded = BackupUpload();
        pause = uploaded ? PAUSE_AFTER_UPLOAD : PAUSE_WITHOUT_DATA;
        if (uploaded) failedBackupCount_ = 0;
    } catch (const Exception& error) {
        Log::Info(error);
        pause = PAUSE_AFTER_FAILURES[std::min<size_t>(failedBackupCount_, PAUSE_AFTER_FAILURES.size() - 1)];
        failedBackupCount_++;
    }
    if (!uploaded) ui::Run([] { PlayerPrefs::SetInt(BACKUP_RESERVE_PREF, 1); });
    // No other attempt starts while this worker lives.
    Thread::Sleep(pause);
}

bool QuorvelBase::BackupUpload() {
    if (!backupMethod_) return false;
    Bytes data;
    try {
        data = backupMethod_();
    } catch (const Exception& error) {
        Log::Info(error);
    }
    if (!data) return false;

    ConnectSaveSet(data);
    ui::Run([] {
        PlayerPrefs::SetInt(BACKUP_LASTDATE_PREF, NowSeconds());
        PlayerPrefs::DeleteKey(BACKUP_RESERVE_PREF);
        RestartWaiting();
    });
    Save();
    return true;
}

int64_t QuorvelBase::GetLastBackupTime() {
    return ui::Call([] { return PlayerPrefs::GetInt(BACKUP_LASTDATE_PREF); }) * SECOND;
}

String QuorvelBase::ConnectSaveServer() {
    return JString::New(Connect(service::BackupServer() + "cgi/server.php" + MakeQuery("pid", Config::PID) +
                                MakeQuery("userid", userId_)));
}

void QuorvelBase::ConnectSaveSet(const Bytes& data) {
    const Bytes upload = Compress(data, true);
    const String saveServer = ConnectSaveServer();
    const String base = saveServer.IsNullOrEmpty() ? service::BackupServer() : "https://" + saveServer + "/";
    Connect(base + "cgi/savedata.php" + MakeQuery("mode", "set") + MakeQuery("pkg", service::PackageName()) +
                MakeQuery("userid", userId_),
            upload);
}

Bytes QuorvelBase::Compress(const Bytes& data, bool verify) {
    if (!data) return data;
    try {
        const Bytes compressed = Compressor::Compress(data);
        if (compressed.Length() >= data.Length()) return data;
        if (verify && !Compressor::Expand(compressed).SameElements(data)) return data;
        const Bytes marked(MARK_LENGTH + compressed.Length());
        std::ranges::copy(COMPRESSED_MARK, marked.begin());
        std::ranges::copy(compressed, marked.begin() + MARK_LENGTH);
        return marked;
    } catch (const Exception&) {
        return data;
    }
}

Bytes QuorvelBase::Expand(const Bytes& data) {
    if (!service::BeginsWith(data, COMPRESSED_MARK) || data.Length() == MARK_LENGTH) return data;
    return Compressor::Expand(service::SkipBytes(data, MARK_LENGTH));
}

String QuorvelBase::ConnectMigrationStart(const Bytes& data) {
    if (OfflineMode) return nullptr;
    return JString::New(Connect(MigrationRequest("start", nullptr), data));
}

Bytes QuorvelBase::ConnectMigrationRead(const String& pw) {
    if (OfflineMode) return nullptr;
    const Bytes reply = Connect(MigrationRequest("read", pw));
    return Expand(reply);
}

int QuorvelBase::ConnectMigrationStatus(const String& mode, const String& pw) {
    if (OfflineMode) return MIGRATION_NONE;
    const Bytes reply = Connect(MigrationRequest(mode, pw));
    return JInteger::ParseInt(JString::New(reply));
}

int QuorvelBase::ConnectMigrationComplete(const String& pw) {
    return ConnectMigrationStatus("complete", pw);
}

int QuorvelBase::ConnectMigrationCancel(const String& pw) {
    return ConnectMigrationStatus("cancel", pw);
}

int QuorvelBase::ConnectMigrationState(const String& pw) {
    return ConnectMigrationStatus("state", pw);
}

int64_t QuorvelBase::ConnectMigrationCheck(const String& pw, int backUserid) {
    if (OfflineMode) return -1;
    const Bytes reply = Connect(MigrationRequest("check", pw) + MakeQuery("back_userid", backUserid));
    try {
        const int64_t answer = JLong::ParseLong(JString::New(reply));
        return answer < 1 ? -1 : answer;
    } catch (const Exception&) {
        return -1;
    }
}

}  // namespace quorvel
