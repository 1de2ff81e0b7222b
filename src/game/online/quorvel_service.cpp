/*
 * Connects the game to its online service through one shared QuorvelService, which drives the
 * singletons for billing, friends, lineup, install bonus, coins and notices. The constructor
 * creates them, OnInit and OnStart get them going, and Update follows the change of forms. Two
 * records hold their state as a row of blocks: OnLoad and OnWrite handle the system's, OnLoadGame
 * and OnWriteGame that of a game. The blocks carry no names here, so both sides of a pair must
 * keep the same order. The ConnectArenaLog methods exchange battle logs with the server.
 */
#include "game/online/quorvel_service.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/online/battle_log.h"
#include "game/online/game_friend_manager.h"
#include "game/online/my_billing.h"
#include "game/online/my_coin.h"
#include "game/online/my_friend.h"
#include "game/online/my_install.h"
#include "game/online/my_lineup.h"
#include "game/online/my_notify.h"
#include "game/online/quorvel_text.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

constexpr int DIALOG_POLL_MILLIS = 10;

Ref<QuorvelService> instance;

Bytes ReadBlock(InputStream& stream) {
    return StreamUtil::Read(stream, true);
}

void WriteBlock(OutputStream& os, const Bytes& block) {
    StreamUtil::Write(os, block, true);
}

/// Tells the player, opens the store's page and ends the program.
void SendToStore() {
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    const Ref<SubForm> dialog = SubForm::MakeDialog(QuorvelText::LT("ｱﾌﾟﾘのﾊﾞｰｼﾞｮﾝｱｯﾌﾟを行います"));
    forms->Push(dialog);
    // Blocks the calling thread until the dialog has left the form list. It must not be the thread
    // that updates the forms, or the dialog could never close.
    while (forms->GetFormIndex(dialog) != -1) {
        JThread::Sleep(DIALOG_POLL_MILLIS);
    }
    const String package = IApplication::GetPackageName();
    Canvas::OpenBrowser(Concat("market://details?id=", package,
                               "&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_content%3D", package,
                               "_lite%26utm_campaign%3Dbanner"));
    forms->RemoveAllForms();
}

/// The game starts without its friends when this fails.
void GreetFriends() {
    MyFriend& friends = MyFriend::GetInstance();
    if (!friends.CheckRegistFriend()) return;
    try {
        friends.CgiRegistFriend(friends.GetFriendName(), friends.GetOwnMinutes());
        friends.RefreshFriendList();
        // A random friend is only looked for while the refreshed list is below the free limit,
        // hence the refresh first.
        if (friends.friendList_.Size() < friends.FRIEND_FREE_MAX) friends.UpdateRandomFriend();
    } catch (const Exception& error) {
        Log::Info(error);
    }
}

// The reads follow the order of the fields in the server's reply, so they cannot be rearranged.
Ref<BattleLog> ReadDefence(const Bytes& part) {
    ByteArrayInputStream stream(part);
    const auto log = Make<BattleLog>(BattleLog::LogType::Defence);
    log->vsFriendid_ = StreamUtil::ReadInt(stream);
    log->key_ = StreamUtil::ReadInt(stream);
    log->result_ = StreamUtil::ReadInt(stream);
    log->myScore_ = StreamUtil::ReadInt(stream);
    log->vsScore_ = StreamUtil::ReadInt(stream);
    // The server counts in seconds and the game in milliseconds. The 64-bit factor is needed:
    // 1,700,000,000 * 1000 does not fit in 32 bits.
    log->timestamp_ = StreamUtil::ReadInt(stream) * int64_t{1000};
    log->vsInfo_ = StreamUtil::ReadString(stream);
    log->new_ = true;
    return log;
}

}  // namespace

QuorvelService& QuorvelService::GetInstance() {
    if (!instance) {
        instance = Make<QuorvelService>();
        Install(instance);
    }
    return *instance;
}

// The service is uninstalled before its reference is dropped. The next GetInstance makes a new
// one, whose constructor asks for the singletons again.
void QuorvelService::Discard() {
    Install(nullptr);
    instance = nullptr;
    MyBilling::Discard();
    MyFriend::Discard();
    MyInstall::Discard();
    MyCoin::Discard();
    GameFriendManager::GetInstance().Read(nullptr);
}

QuorvelService::QuorvelService() {
    MyBilling::GetInstance();
    MyFriend::GetInstance();
    MyLineup::GetInstance();
    MyInstall::GetInstance();
    MyCoin::GetInstance();
    MyNotify::GetInstance();
}

void QuorvelService::OnInit() {
    MyLineup::GetInstance().Init();
    MyInstall::GetInstance().Init();
    MyCoin::GetInstance().Init();
    On(FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA);
}

void QuorvelService::OnStart() {
    // An outdated program goes to the store and skips billing and friends; its progress is never
    // set to 100.
    if (GetAppliVersion() < GetLatestVersion()) {
        SendToStore();
        return;
    }
    SetOnStartProgress(20);
    MyBilling::GetInstance().UpdateApplyTask(false);
    SetOnStartProgress(40);
    SetOnStartProgress(60);
    GreetFriends();
    SetOnStartProgress(80);
    SetOnStartProgress(100);
}

void QuorvelService::Update() {
    QuorvelBase::Update();

    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    if (!IsStart() || forms->GetFormsNum() == 0 || forms->IsFormChanging()) return;
    const int formId = forms->GetDownForm()->GetId();
    // Fires once for each change to another form, not in every frame. The title is left out but
    // still remembered, so the first form after it counts as a change.
    if (autoProvision_ && formId != FORMID_TITLE && formId != lastFormId_) {
        MyBilling::GetInstance().UpdateApplyTask(true);
    }
    lastFormId_ = formId;
}

void QuorvelService::Save() {
    App().SaveSystem();
}

void QuorvelService::SaveAll() {
    // Without a loaded game there is only the system record to write.
    if (App().save_) {
        App().SaveGame(true, true);
        App().SaveGame(false, true);
    }
    App().SaveSystem();
}

// Every record that is written has the install bonus's block, and its flag word goes out before the blocks. So each
// way of getting a flag word ends by setting the bit.

void QuorvelService::OnLoad(InputStream& stream) {
    // Sets the bit when the function is left, even by an exception. It cannot be set right away,
    // because the Check below must see the flag as it was loaded.
    const Finally markBlock([this] { On(FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA); });
    MyBilling::GetInstance().Load(ReadBlock(stream));
    MyFriend::GetInstance().Load(ReadBlock(stream));
    MyLineup::GetInstance().Load(ReadBlock(stream));
    // A record without the bit has no such block; reading one anyway would take the coins' block
    // for it.
    if (Check(FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA)) MyInstall::GetInstance().Load(ReadBlock(stream));
    // The coins come last, so a record that ends before them is still read.
    if (stream.Available() > 0) MyCoin::GetInstance().Load(ReadBlock(stream));
}

void QuorvelService::OnWrite(OutputStream& os) {
    WriteBlock(os, MyBilling::GetInstance().Write());
    WriteBlock(os, MyFriend::GetInstance().Write());
    WriteBlock(os, MyLineup::GetInstance().Write());
    WriteBlock(os, MyInstall::GetInstance().Write());
    WriteBlock(os, MyCoin::GetInstance().Write());
}

// A new game loads no flag word, so the bit is set here for the block that OnWriteGame will write.
void QuorvelService::OnNewGame(bool take) {
    On(FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
    MyBilling::GetInstance().NewGame(take);
    MyFriend::GetInstance().NewGame(take);
    MyCoin::GetInstance().NewGame(take);
}

void QuorvelService::OnLoadGame(InputStream& stream) {
    const Finally markBlock([this] { On(FLAG_INSTALL_BONUS_GAME_SAVE_DATA); });
    MyBilling::GetInstance().LoadGame(ReadBlock(stream));
    MyFriend::GetInstance().LoadGame(ReadBlock(stream));
    // The block is read and dropped, just to move the stream on to the coins.
    if (Check(FLAG_INSTALL_BONUS_GAME_SAVE_DATA)) ReadBlock(stream);
    if (stream.Available() > 0) MyCoin::GetInstance().LoadGame(ReadBlock(stream));
}

void QuorvelService::OnWriteGame(OutputStream& os) {
    WriteBlock(os, MyBilling::GetInstance().WriteGame());
    WriteBlock(os, MyFriend::GetInstance().WriteGame());
    WriteBlock(os, MyInstall::GetInstance().WriteGame());
    WriteBlock(os, MyCoin::GetInstance().WriteGame());
}

String QuorvelService::MakeArenaLogQuery(const String& mode) const {
    return Concat(ARENALOG_CGI, MakeQuery("mode", mode), MakeQuery("friendid", GetFriendId()));
}

void QuorvelService::ConnectArenaLogInsert(const BattleLog& log) {
    if (!CheckUserId()) return;
    Connect(Concat(MakeArenaLogQuery("add"), MakeQuery("vs_friendid", log.vsFriendid_), MakeQuery("key", log.key_),
                   MakeQuery("info", log.myInfo_), MakeQuery("result", log.result_),
                   MakeQuery("my_score", log.myScore_), MakeQuery("vs_score", log.vsScore_)),
            log.data_);
}

// Takes milliseconds and asks in seconds, so 1999 is sent as 1. Without a user id the list is
// empty, not null.
Array<Ref<BattleLog>> QuorvelService::ConnectArenaLogList(int64_t time) {
    const Vector<Ref<BattleLog>> logs;
    if (!CheckUserId()) return logs.ToArray();
    for (const Bytes& part : Connect(MakeArenaLogQuery("list") + MakeQuery("time", String::Of(time / 1000)), true)) {
        logs.Add(ReadDefence(part));
    }
    return logs.ToArray();
}

void QuorvelService::ConnectArenaLogClear() {
    if (CheckUserId()) Connect(MakeArenaLogQuery("clear"));
}

// Gives null both without a user id and for an empty reply, so a caller has one case to test.
Bytes QuorvelService::ConnectArenaLogData(const BattleLog& log) {
    if (!CheckUserId()) return nullptr;
    const Bytes data = Connect(
        Concat(MakeArenaLogQuery("data"), MakeQuery("vs_friendid", log.vsFriendid_), MakeQuery("key", log.key_)));
    return data && data.Length() > 0 ? data : nullptr;
}

}  // namespace game
