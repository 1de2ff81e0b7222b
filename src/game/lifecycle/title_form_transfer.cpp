// Moving the saves to another device, and backing them up, from the title screen.

#include "framework/app/canvas.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/io/http.h"
#include "framework/platform/dialog.h"
#include "game/core/app_data.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/core/system_save.h"
#include "game/online/quorvel_service.h"
#include "game/online/quorvel_text.h"
#include "game/screen/form_manager.h"
#include "game/screen/text_panels.h"
#include "game/screen/title_form.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

constexpr int BUTTON_NO = 1;
constexpr int DATA_CODE_LENGTH = 12;
constexpr int64_t STATE_CHECK_INTERVAL_MS = 10'000;

void ShowDone(const String& text) {
    const auto dialog = Make<Dialog>(Dialog::DIALOG_INFO, LT("完了"));
    dialog->SetText(text);
    dialog->Show();
}

/// The row that the up and down keys lead to.
int MoveSelection(int row, int rows) {
    Canvas& canvas = Canvas::GetInstance();
    if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) return (row + rows - 1) % rows;
    if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) return (row + 1) % rows;
    return row;
}

/// Guards against losing the saves: the server forgets them once their receipt is confirmed, so they are checked first,
/// and saves that would not load are neither confirmed nor installed over this device's own.
SaveBundle ReceiveSaves(QuorvelService& service, const String& code) {
    const Bytes reply = service.ConnectMigrationRead(code);
    const SaveBundle saves = Http::ReadReply([&] { return SaveBundle::Parse(reply); });
    service.ConnectMigrationComplete(code);
    return saves;
}

void StoreMigrationState(int state) {
    if (std::exchange(SysSaveInt(SYSSAVEI_MIGRATION_STATE), state) == state) return;
    if (state != QuorvelBase::MIGRATION_START) SysSaveInt(SYSSAVEI_FORCE_MIGRATION) = 0;
    App().SaveSystem();
}

}  // namespace

/// The saves are on their way to another device, or have arrived: this one may not play.
bool TitleForm::IsMigrating() {
    const int state = SysSaveInt(SYSSAVEI_MIGRATION_STATE);
    return state == QuorvelBase::MIGRATION_START || state == QuorvelBase::MIGRATION_COMPLETE;
}

// ---- The jobs ----

TitleForm::Outcome TitleForm::RunTransfer(ThreadMode mode, const String& code) {
    QuorvelService& service = QuorvelService::GetInstance();
    try {
        switch (mode) {
            case THMODE_MIG_START:
                return {.result = service.ConnectMigrationStart(SaveBundle::ReadRecords().ToByteArray())};
            case THMODE_MIG_READ:
                return {.result = ReceiveSaves(service, code)};
            case THMODE_MIG_CANCEL:
                return {.result = service.ConnectMigrationCancel(code)};
            case THMODE_MIG_STATE:
                return {.result = service.ConnectMigrationState(code)};
            case THMODE_BACKUP:
                // The upload tells whether it was made; one that was not is not reported to the player as made.
                if (!service.BackupUpload()) throw Exception("There is no game to back up");
                break;
            case THMODE_LOAD:
            case THMODE_START:
                break;
        }
        return {};
    } catch (const Exception& e) {
        Log::Info(e);
        // The transport keeps its error for the thread that met it.
        const bool fromTransport = Http::GetErrorCode() != Http::HTTP_OK;
        return {.state = THSTATE_FAILURE, .error = fromTransport ? Http::GetErrorText() : LT("エラーが発生しました")};
    }
}

bool TitleForm::OnTransferEnded(const Outcome& outcome) {
    if (outcome.state == THSTATE_FAILURE) return thMode_ == THMODE_MIG_STATE || Push(outcome.error);
    if (thMode_ == THMODE_MIG_READ) return InstallSaves(Get<SaveBundle>(outcome.result));

    if (thMode_ == THMODE_MIG_START) {
        SysSaveInt(SYSSAVEI_MIGRATION_STATE) = QuorvelBase::MIGRATION_START;
        SysSaveString(SYSSAVES_MIGRATION_CODE) = Get<String>(outcome.result);
        App().SaveSystem();
        ChangeState(STATE_MENU);
    } else if (thMode_ == THMODE_BACKUP) {
        ShowDone(LT("バックアップに成功しました。\nもしデータが消えた時は、サポートへ連絡してください。"));
    } else {
        StoreMigrationState(Get<int>(outcome.result));
    }
    return true;
}

bool TitleForm::InstallSaves(const SaveBundle& saves) {
    saves.WriteRecords();
    app::LoadSystem(nullptr);

    ShowDone(LT("データの移行が完了しました。\nアプリを再起動します"));
    QuorvelService::GetInstance().Reboot();
    app::PlayBgm(app::NO_SOUND);
    migrationReboot_ = true;
    return FormManager::GetInstance().ChangeCurrentForm(App().frmTitle_, false);
}

// ---- The screens ----

bool TitleForm::UpdateMigration() {
    if (!Active()) return true;
    migrationSelect_ = MoveSelection(migrationSelect_, MIGRATION_ROWS);
    if (Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_SELECT)) {
        if (migrationSelect_ == MIGRATION_SEND) {
            return Push(LT("ゲームデータの移行を始めます"), LT(SubForm::BUTTONSTR_HAI_IIE));
        }
        AskForDataCode();
    } else if (app::IsPushSoftLabel(SOFT_MODORU)) {
        ChangeState(STATE_MENU);
    }
    return true;
}

bool TitleForm::UpdateBackup() {
    if (!Active()) return true;
    Canvas& canvas = Canvas::GetInstance();
    backupSelect_ = MoveSelection(backupSelect_, BACKUP_ROWS);
    const bool sideways = canvas.CheckKeyRepeat(Canvas::KEY_LEFT) || canvas.CheckKeyRepeat(Canvas::KEY_RIGHT);
    if (sideways && backupSelect_ == BACKUP_AUTOMATIC) {
        QuorvelBase::SetAutoBackup(!QuorvelBase::IsAutoBackup());
    } else if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
        if (backupSelect_ == BACKUP_NOW) {
            return Push(LT("ゲームデータをサーバーへ\nバックアップします"), LT(SubForm::BUTTONSTR_HAI_IIE));
        }
        if (backupSelect_ == BACKUP_RESTORE) AskForDataCode();
    } else if (app::IsPushSoftLabel(SOFT_MODORU)) {
        ChangeState(STATE_MENU);
    }
    return true;
}

void TitleForm::AskForDataCode() {
    const auto panel = Make<InputPanel>(QuorvelText::LT("ﾃﾞｰﾀｺｰﾄﾞを入力して下さい"), "", DATA_CODE_LENGTH,
                                        TextBox::ALPHA, QuorvelText::LT("ﾃﾞｰﾀｺｰﾄﾞ"));
    panel->Show(Canvas::GetInstance(), [form = RefOf(*this)](const String& code) {
        if (!code.IsNull()) form->ThreadStart(THMODE_MIG_READ, code);
    });
}

bool TitleForm::UpdateMigrationWait() {
    if (app::IsPushSoftLabel(SOFT_CANCEL)) {
        if (SysSaveInt(SYSSAVEI_FORCE_MIGRATION) == 1) {
            CancelMigration();
            return true;
        }
        const bool result = Push(LT("データ移行を中止します"), LT(SubForm::BUTTONSTR_HAI_IIE), BUTTON_NO);
        dialog_->dialogId_ = DLGID_MIG_CANCEL;
        return result;
    }

    const int64_t now = JSystem::CurrentTimeMillis();
    if (now - migrationCheckTime_ > STATE_CHECK_INTERVAL_MS) {
        migrationCheckTime_ = now;
        ThreadStart(THMODE_MIG_STATE, SysSaveString(SYSSAVES_MIGRATION_CODE));
    }
    return true;
}

/// Every update of the waiting, whatever job runs or waits to be taken (a cancel too), puts the next state check a
/// full interval after it.
void TitleForm::HoldStateCheck() {
    if (migrationCheckTime_ == 0 || thState_ != THSTATE_NONE) migrationCheckTime_ = JSystem::CurrentTimeMillis();
}

void TitleForm::CancelMigration() {
    ThreadStart(THMODE_MIG_CANCEL, SysSaveString(SYSSAVES_MIGRATION_CODE));
}

}  // namespace game
