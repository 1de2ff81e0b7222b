// QuorvelService: the game's service client, where the online managers meet the start-up and the saves.
#pragma once

#include "service/quorvel_base.h"

namespace game {

class BattleLog;

class QuorvelService : public QuorvelBase {
public:
    // These tell a record that has the install bonus's block from an older one.
    static constexpr int FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA = 1;
    static constexpr int FLAG_INSTALL_BONUS_GAME_SAVE_DATA = 1 << 21;

    static constexpr const char* ARENALOG_CGI = "arena_log.php";

    /// The first call makes the hub and installs it as the client.
    static QuorvelService& GetInstance();

    /// Forgets the hub and its managers, for tests that play more than one player.
    static void Discard();

    /// Makes the managers, in this order: delivery, friends, lineup, install bonus, wallet, notices. Each is reached
    /// through its own `GetInstance`, and the game state through `App()`, in place of the hub's references to them
    /// (`apdat_`, `billing_`, `friend_`, `lineup_`, `install_`, `coin_`, `notify_`).
    QuorvelService();

    void Update() override;
    void Save() override;
    void SaveAll() override;

    // The server's log of match races. Without an account these send nothing.

    void ConnectArenaLogInsert(const BattleLog& log);
    /// The attacks on the player after `time`.
    Array<Ref<BattleLog>> ConnectArenaLogList(int64_t time);
    void ConnectArenaLogClear();
    /// The attacker's upload, or null.
    Bytes ConnectArenaLogData(const BattleLog& log);

    /// Whether waiting gifts are delivered when the main form changes.
    bool autoProvision_ = true;

protected:
    using QuorvelBase::OnStart;

    void OnInit() override;
    void OnStart() override;
    void OnLoad(InputStream& stream) override;
    void OnWrite(OutputStream& os) override;
    void OnNewGame(bool take) override;
    void OnLoadGame(InputStream& stream) override;
    void OnWriteGame(OutputStream& os) override;

private:
    String MakeArenaLogQuery(const String& mode) const;

    int lastFormId_ = -1;
};

}  // namespace game
