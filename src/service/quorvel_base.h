// QuorvelBase: the client of the game servers. It holds the player's identity and runs the online start-up.
// Every `Connect...` and `Cgi...` operation blocks, belongs on a worker, and throws what the transport throws.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "framework/io/http_object.h"
#include "runtime/runtime.h"
#include "runtime/thread.h"
#include "service/game_appli.h"

namespace quorvel {

class GameDataRecord;
class InputStream;
class IVemrol;
class OutputStream;
struct Progress;

class QuorvelBase : public Object {
public:
    /// How hard the start-up insists on the network.
    static constexpr int NETLEVEL_LOW = 0;
    static constexpr int NETLEVEL_MIDDLE = 1;
    static constexpr int NETLEVEL_HIGH = 2;

    static constexpr int ACCESSCOUNT_COMMON = 0;
    static constexpr int ACCESSCOUNT_USER = 1;

    static constexpr int MIGRATION_NONE = -1;
    static constexpr int MIGRATION_START = 0;
    static constexpr int MIGRATION_COMPLETE = 1;

    /// Values of `reserveSave`.
    static constexpr int RESERVE_NONE = 0;
    static constexpr int RESERVE_SYSTEM = 1;
    static constexpr int RESERVE_ALL = 2;

    /// Values of `GetColumnType`.
    static constexpr int COLUMN_NONE = -1;
    static constexpr int COLUMN_NUMBER = 0;
    static constexpr int COLUMN_TEXT = 1;
    static constexpr int COLUMN_DATA = 2;

    static constexpr const char* PREF_RESET = "_bn_reset";
    static constexpr const char* BACKUP_RESERVE_PREF = "BACKUP_RESERVE";
    static constexpr const char* BACKUP_LASTTIME_PREF = "BACKUP_LASTTIME";
    static constexpr const char* BACKUP_INTERVAL_PREF = "BACKUP_INTERVAL";
    static constexpr const char* BACKUP_LASTDATE_PREF = "BACKUP_LASTDATE";
    static constexpr const char* BACKUP_AUTO_PREF = "BACKUP_AUTO";

    using Rows = Array<Ref<GameDataRecord>>;

    /// Gives the bytes to back up, or null when there is no game.
    using BackupDelegate = std::function<Bytes()>;

    /// One step of the start-up.
    struct StartProcess {
        String Name;
        int TaskCount = 1;
        int Weight = 1;  ///< Its share of the progress bar.
        int TaskIndex = 0;
    };

    /// A count that has not been sent yet.
    struct AccessCount {
        String ToString() const { return Concat(name_, value_ >= 0 ? "+" : "", value_); }

        String name_;
        int64_t value_ = 0;
    };

    /// A request that is tried until it succeeds or runs out of days or attempts.
    struct ConnectTask {
        static constexpr int NO_LIMIT = -1;

        String url_;
        Bytes send_;
        int64_t time_ = 0;
        int count_ = 0;
        int dayMax_ = NO_LIMIT;
        int countMax_ = NO_LIMIT;
    };

    /// One part of an upload to the support desk.
    struct SpTask {
        String File;
        Bytes Data;
        int Position = 0;
    };

    /// While one lives, its thread's requests share one connection, which never asks the player to retry. That
    /// connection is the thread's for the transport's error getters, also after this is gone.
    class [[nodiscard]] ConnectObject {
    public:
        explicit ConnectObject(QuorvelBase& base);
        ConnectObject(const ConnectObject&) = delete;
        ~ConnectObject();

    private:
        friend class QuorvelBase;

        Ref<HttpObject> http_;
        Ref<Thread> thread_;
        QuorvelBase& base_;
    };

    // Life cycle

    /// The installed client, or a stand-by that saves nothing while there is none.
    static QuorvelBase& GetInstance();

    /// Makes `client` the one instance, and connects the framework's hooks to it; null removes it.
    static void Install(Ref<QuorvelBase> client);
    static bool IsInstalled();

    /// `data` is the service record of the system save. A second call does nothing until `Reboot`.
    void Init(int ver, const String& devHost, const String& pubHost, const Bytes& data, int networkLevel);

    /// Runs the start processes; after a failure, the next call resumes with the one that failed.
    void Start();
    void Reboot() { init_ = false; }

    /// Makes the next `Init` ignore the stored record.
    void Reset();

    /// Starts again as another user; an empty id makes a new one.
    void Restart(const String& userId = "");

    virtual void Update();
    virtual void Finish() { start_ = false; }
    virtual void Save() = 0;
    virtual void SaveAll() = 0;
    virtual bool HandleActivityResult(int /*requestCode*/, int /*resultCode*/, const Ref<Object>& /*data*/) {
        return false;
    }
    virtual void OnSaveGameBegin() {}
    virtual void OnSaveGameEnd() {}

    void AddStartProcess(const String& name, int taskCount = 1) { AddStartProcess(name, taskCount, taskCount); }
    void AddStartProcess(const String& name, int taskCount, int weight);
    void SetSystemStartProgress(int progress);
    void SetOnStartProgress(int progress);

    /// From 0 to 100.
    int GetStartProgress() const;

    // State and identity

    bool IsInit() const { return init_; }
    bool IsStart() const { return start_; }
    bool IsLogin() const { return login_; }

    /// Bits 0 to 15 are kept in the system save, the others in the game save.
    bool Check(int bit) const { return (flag_ & bit) != 0; }
    void On(int bit) { flag_ |= bit; }
    void Off(int bit) { flag_ &= ~bit; }

    /// The user id is the player's secret; the friend id is what others see. A missing one is empty, or -1.
    String GetUserId() const { return userId_; }
    int GetUserIdInt() const;
    bool CheckUserId() const { return !userId_.IsNullOrEmpty(); }
    String GetFriendId() const { return friendId_; }
    int GetFriendIdInt() const;
    bool CheckFriendId() const { return !friendId_.IsNullOrEmpty(); }
    String GetNetUserId() const { return netUserId_; }
    void SetNetUserId(const String& id) { netUserId_ = id; }
    int GetNetUserIdInt() const;
    bool CheckNetUserId() const { return !netUserId_.IsNullOrEmpty(); }

    int GetPackageId() const { return pkgId_; }
    int GetStartCount() const { return startCount_; }
    int GetAppliVersion() const { return appliVersion_; }
    int GetLatestVersion() const { return latestVersion_ != 0 ? latestVersion_ : appliVersion_; }
    static bool CheckNetwork();

    /// The server's switches from the login; empty, or 0, for one that it did not send.
    int GetArgumentsNum() const { return arguments_.Length(); }
    String GetArgument(int index) const;
    int GetArgumentInt(int index) const;

    void SetGameState(bool playing);
    bool IsGamePlaying() const { return isPlaying_; }
    static Ref<IVemrol> GetVemrol();

    // Settings

    /// A plain static, so that no backing field `offlineMode_` stands behind it.
    static inline bool OfflineMode = false;
    static inline bool IsUpdateAppList = true;
    static inline bool IsUpdateLineup = true;
    static void SetOfflineMode(bool offline);

    static bool IsAutoBackup();
    static void SetAutoBackup(bool on);

    /// How much of a script's traffic the server should log; -1 stands for 2.
    void SetLogLevel(const String& cgi, int send, int recv, int query);

    void SetReserveSave(bool all);
    void SetReserveSaveEnable(bool enable) { reserveSaveEnable = enable; }

    // The saved records

    void Load(const Bytes& data);
    Bytes Write();
    void NewGame(bool take);
    void LoadGame(const Bytes& data);
    Bytes WriteGame();

    // Requests

    /// "&key=value", encoded; nothing for an empty value.
    static String MakeQuery(const String& query, const String& param);
    static String MakeQuery(const String& query, int param);

    /// `cgi` is a script's name followed by its pairs, a path with "/gm<product>/cgi/", or a whole address.
    String MakeUrl(const String& cgi, const Bytes& send = nullptr);
    static String MakeUrl(QuorvelBase* client, int appliVersion, const String& userId, const String& host,
                          const String& cgi, const Bytes& send);

    /// The readable form of an address that `MakeUrl` made.
    static String DecodeUrl(const String& url);

    /// Logs in if need be, sends, then sends whatever else is waiting. With `split` the reply is a row of parts.
    static Array<Bytes> Connect(const String& cgi, const Bytes& send, bool split, bool autoLogin);
    static Array<Bytes> Connect(const String& cgi, bool split) { return Connect(cgi, nullptr, split, true); }
    static Bytes Connect(const String& cgi, const Bytes& send = nullptr);

    /// Sends a finished address.
    Array<Bytes> HttpConnect(const String& url, const Bytes& send, bool check, bool split);
    Bytes HttpConnect(const String& url, const Bytes& send, bool check);

    /// A request to another host, without a login.
    static Bytes SConnect(const String& host, const String& cgi, const Bytes& send);

    ConnectObject ReadyConnection() { return ConnectObject(*this); }
    String GetCommonServer();

    // Start-up batching: the last start's requests are sent ahead as one, and answer this start's.

    void StartConnectBatching(const Array<String>& extCgiList);
    void EndConnectBatching();
    Array<Bytes> RegistConnectBatching(const String& url, const Bytes& send, bool check, bool split);
    Bytes RegistConnectBatching(const String& url, const Bytes& send, bool check);
    Array<Bytes> CgiBatch(const Bytes& post);

    // Deferred requests

    static void ConnectAsync(const String& cgi, const Bytes& send, int count = 2, int day = 1);
    void ExecuteConnectTask();
    static void ExecuteAsyncConnects();
    /// Counted without the queue's lock, which a run holds across its requests, so that the UI thread (a resume, a
    /// save) never waits for a request; its one use, starting the sender when above 0, sends the same requests either
    /// way. A task being sent still counts: it stays queued so that a save made meanwhile holds it.
    int GetAsyncConnectNum() const { return static_cast<int>(connectTaskList_.size()); }

    // Login and the account

    /// False when a failure was swallowed, which only the lower network levels do.
    virtual bool ConnectLogin(bool enforce, bool retry);
    Array<String> CgiLogin(const String& userid, const String& c, const String& pkg, const String& r, Bytes body);
    void ConnectTime();
    String CgiTime();
    void ConnectVersion();
    String CgiVersion();

    /// False when there is no account.
    bool ConnectUser(const String& operation_mode, const String& other);

    // The maker's other apps

    void LoadAppList();
    static Array<GameAppli> LoadAppList(const Bytes& data, int& date);
    Bytes ConnectAppList(int localFileDate);
    Array<GameAppli> GetAppList(bool languageOnly, bool releaseOnly);

    /// The new list and its time; null when there is none.
    Array<Bytes> ConnectLineupList(const String& time);
    Array<Bytes> ConnectLineupImage(const String& files);

    // Counters, gifts and scores

    void AccessCounter(int type, const String& name, int up, bool save = true);
    virtual void ConnectAccessCounter();
    Array<String> ConnectGift(const String& pw);
    Bytes ConnectRegistScore(const String& m, const String& s, const String& r, const String& all);
    Bytes ConnectGetScore(const String& m);
    Bytes ConnectRanking(const String& m, const String& r, const String& p);

    // Online tables. A null `tbname` is the main table.

    /// Writes and reads the rows; the result runs parallel to `dataList`.
    Rows ConnectGameData(const String& tbname, const Rows& dataList);
    Rows ConnectGameData(const Rows& dataList) { return ConnectGameData(nullptr, dataList); }
    Ref<GameDataRecord> ConnectGameData(const String& tbname, const Ref<GameDataRecord>& gameData);
    Ref<GameDataRecord> ConnectGameData(const Ref<GameDataRecord>& gameData);
    Array<int> ConnectGameDataNumbers(const String& tbname);

    /// Rows whose `column` lies around `value`, from `low` to `high`.
    Rows ConnectGameDataSearch(const String& tbname, const String& get, const String& where, const String& order,
                               const String& column, int64_t value, int64_t low, int64_t high, const String& count,
                               int logic);
    Rows ConnectGameDataSearch(const String& get, const String& where, const String& order, const String& column,
                               int64_t value, int64_t low, int64_t high, const String& count, int logic);
    Rows ConnectGameDataSearch(const String& tbname, const String& get, const String& where, const String& order,
                               const String& count, int logic);
    Rows ConnectGameDataSearch(const String& get, const String& where, const String& order, const String& count,
                               int logic);

    /// The top list and the list around the player; each row has its place in "_rank".
    Array<Rows> ConnectGameDataRanking(const String& tbname, const String& friendId, const String& get,
                                       const String& where, const String& column, const String& top, bool self,
                                       const String& order);
    Array<Rows> ConnectGameDataRanking(const String& friendId, const String& get, const String& where,
                                       const String& column, const String& top, bool self, const String& order);

    static String CorrectGetGameData(const String& get);
    static String CorrectWhereGameData(const String& where);
    static int GetColumnType(const String& table, const String& column);
    static Bytes ToDBValue(const String& table, const String& name, const Bytes& value);
    static Bytes FromDBValue(const String& table, const String& name, const Bytes& value);

    // Backup

    /// Without an interval, one of a few days is drawn.
    void SetBackupMethod(BackupDelegate method);
    void SetBackupMethod(BackupDelegate method, int64_t autoBackupInterval);

    /// False when there was nothing to upload.
    bool BackupUpload();
    void BackupUploadReserve();
    void UpdateBackupReserve();

    /// 0 for never.
    int64_t GetLastBackupTime();
    String ConnectSaveServer();
    void ConnectSaveSet(const Bytes& data);

    /// `Expand` accepts whatever `Compress` returns, compressed or not.
    static Bytes Compress(const Bytes& data, bool verify);
    static Bytes Expand(const Bytes& data);

    // Moving to another device

    /// Uploads the saves and returns the code that fetches them.
    String ConnectMigrationStart(const Bytes& data);
    Bytes ConnectMigrationRead(const String& pw);
    int ConnectMigrationComplete(const String& pw);
    int ConnectMigrationCancel(const String& pw);
    int ConnectMigrationState(const String& pw);
    int64_t ConnectMigrationCheck(const String& pw, int backUserid);

    // Push messages

    void ConnectNotificationRegist(const String& gcmId);
    void ConnectNotificationSend(const String& friendId, const String& text, const String& key);

    // The support desk. `progress` and `error` may be null.

    /// The most that one part of an upload, or one chunk of a download, carries.
    static constexpr int SP_PART_SIZE = 1024 * 1024;

    static String URL_SP();
    static void SpOut(Progress* progress, const Bytes& data, const String& name, const String& infomation,
                      const std::exception_ptr& error);
    static void SpOut(const Bytes& data, const String& name, const String& infomation, const std::exception_ptr& error);
    static Array<SpTask> MakeSendDataTask(const Bytes& data, const String& infomation, const std::exception_ptr& error);

    /// Empty when nothing is stored under the code.
    static Bytes SpIn(Progress* progress, const String& code);
    static Bytes SpIn(const String& code);
    /// Nothing when no file is stored under the name that `loadUrl` asks for.
    static std::optional<int> SpSize(const String& loadUrl);
    /// The chunk at `start` of a file of `size` bytes; any other length than expected is an error.
    static Bytes SpChunk(const String& loadUrl, int start, int size);

    // ---- Translation templates ----

    /// True when the service wants this template.
    bool ConnectLangPackCheck(const String& file, int ver, int hash);
    void ConnectLangPackSet(const String& file, int ver, int hash, const String& data);
    Array<Bytes> ConnectLangPackLib();
    Array<Bytes> ConnectLangPackLib(const String& fromLang, const String& toLang);
    /// Opens the translation page; `copyFile` may be null.
    void ConnectLangPackWeb(const String& file, const String& copyFile);

    /// A save that is wanted at the next chance; the game's hub carries it out.
    int reserveSave = RESERVE_NONE;
    bool reserveSaveEnable = true;

protected:
    virtual void OnInit() {}
    virtual void OnStart() {}
    virtual void OnStart(const String& /*processName*/) {}
    virtual void OnLoad(InputStream& /*stream*/) {}
    virtual void OnWrite(OutputStream& /*os*/) {}
    virtual void OnNewGame(bool /*take*/) {}
    virtual void OnLoadGame(InputStream& /*stream*/) {}
    virtual void OnWriteGame(OutputStream& /*os*/) {}

    /// Follows every request that logs in by itself.
    virtual void Connected(const String& cgi, const Bytes& send, bool split);
    virtual String Proc_changeUrl(const String& url, const String& /*cgi*/) { return url; }
    virtual void OnPreConnection(String& /*url*/, Bytes& /*send*/) {}
    virtual void OnPostConnection(const String& /*url*/, const Bytes& /*send*/, const Bytes& /*recv*/) {}

    /// The service host's address, ending in "/".
    String host_;

private:
    /// Which server the stored user id belongs to.
    enum AccountType : int { ACCOUNT_NONE = -1, ACCOUNT_DEVELOPMENT = 0, ACCOUNT_PUBLIC = 1 };

    void ResetStartProcesses();
    bool ConfirmServer();
    bool AskWhichServer();
    void ChooseHost();
    void CountBoot();
    bool AwaitNetwork();
    void WarnOfBlockedHost();
    void RunStartProcess(const String& name);
    void RefreshAppList();
    void AcceptLogin(const Array<String>& lines);
    void SetLoginTask(int taskIndex);
    /// The start process that the running login reports to: the current one when it is the login, else none (-1).
    int loginProcess_ = -1;
    void SendCounters(std::vector<AccessCount>& counters, const String& script, const String& extraQuery);
    void RunBackupWorker();
    int ConnectMigrationStatus(const String& mode, const String& pw);

    String pubHost_;
    String publicHost_;
    String developHost_;
    String COMMON_SERVER;
    int appliVersion_ = 0;
    int latestVersion_ = 0;
    int networkLevel_ = NETLEVEL_LOW;

    String userId_ = "";
    String friendId_ = "";
    String netUserId_ = "";
    String gcmId_;
    int pkgId_ = -1;
    int accountType_ = ACCOUNT_NONE;
    int startCount_ = 0;
    int flag_ = 0;
    Array<String> arguments_ = Array<String>(0);
    Array<int> argumentsInt_ = Array<int>(0);

    bool init_ = false;
    bool start_ = false;
    bool login_ = false;
    bool isPlaying_ = false;

    // The elements of `prgStart_`.
    static constexpr int PRGSTART_SYSTEM = 0;  ///< The log-in and the other apps' list.
    static constexpr int PRGSTART_GAME = 1;    ///< The game's own start steps.
    std::array<int, 2> prgStart_{};            ///< In percent.
    int processNow_ = 0;
    std::vector<StartProcess> processList_;
    bool processProgressOn_ = false;  ///< The game added processes, so progress goes by their weights.

    std::vector<AccessCount> accessCounter_;
    std::vector<AccessCount> userCounter_;
    std::map<String, int> cgiLogLevel_;
    /// Read and changed under the world lock, which stands for a lock of its own (`connectsLock_`).
    std::vector<ConnectObject*> connects_;
    std::deque<ConnectTask> connectTaskList_;
    Monitor ExecuteConnectTask_Lock;

    Array<GameAppli> appList_ = Array<GameAppli>(0);
    int appListDate_ = 0;

    int64_t autoBackupInterval_ = 0;
    BackupDelegate backupMethod_;
    Ref<Thread> thBackupThread_;
    int failedBackupCount_ = 0;
};

}  // namespace quorvel
