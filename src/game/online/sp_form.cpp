/*
 * Lets the player send saves to the support desk or fetch one by a code. A choice, once confirmed,
 * goes through StartTransfer to a worker thread that runs Send or Receive, while Update watches
 * from the frame loop and calls Conclude when th_ has become null. The worker leaves its result in
 * succeed_ and its progress in task_ or recv_. Those survive a failure, so a retry resumes where
 * the last attempt stopped.
 */
#include "game/screen/sp_form.h"

#include <fmt/format.h>

#include "framework/base/config.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/base/string_ex.h"
#include "framework/base/url_encoder.h"
#include "framework/io/http.h"
#include "framework/platform/ad_mob_view.h"
#include "framework/platform/dialog.h"
#include "game/core/my_config.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/online/online_drawing.h"
#include "game/online/quorvel_text.h"
#include "game/online/support_payload.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_util.h"
#include "game/screen/game_form.h"
#include "game/screen/text_panels.h"
#include "game/screen/time_text.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "host/settings.h"

namespace game {
namespace {

// Shares Command::id with the payload kinds, so it must differ from every KIND_ value.
constexpr int ROW_INQUIRY_CODE = -4;
constexpr int ROW_HEIGHT = 19;

/// A code that support tells a player to switch something. Like every code built into the game, each is a setting,
/// whose value here is the one that support hands out.
struct AccessCode {
    const char* setting;
    const char* code;
    void (*action)();
    bool saved;  ///< It changes the system save, which is then written.
};

constexpr std::array<AccessCode, 6> ACCESS_CODES{{
    {"support.banner_top", "8827", [] { AdMobView::SetAdmobPosition(1); }, false},
    {"support.banner_off", "9731", [] { AdMobView::SetAdmobPosition(-1); }, false},
    {"support.banner_bottom", "7719", [] { AdMobView::SetAdmobPosition(0); }, false},
    {"support.atlas_off", "8962", [] { SysSaveInt(SYSSAVEI_ATLAS_SKIP) = 1; }, true},
    {"support.atlas_on", "9548", [] { SysSaveInt(SYSSAVEI_ATLAS_SKIP) = 0; }, true},
    {"support.language_button", "7957", [] { SysSaveInt(SYSSAVEI_LANG_CHANGE) = 1; }, true},
}};

String GetDeskUrl() {
    return Concat(Config::URL_SP, "&ver=", MyConfig::APPLI_VERSION);
}

/// The save name with the backspaces that pad it taken off both ends.
String TrimBackspaces(const String& name) {
    // Both loops test for emptiness first: a name of backspaces alone is used up by the first
    // loop, and front() or back() on an empty view is undefined.
    std::u16string_view units = name.Units();
    while (!units.empty() && units.front() == u'\b')
        units.remove_prefix(1);
    while (!units.empty() && units.back() == u'\b')
        units.remove_suffix(1);
    return String(units);
}

String MakeTimeStamp() {
    // For example 2024, month 3, day 7, 9:05:02 gives "2024.03.07_09.05.02".
    const Array<int> now = app::GetCalendar();
    return fmt::format("{}.{:02}.{:02}_{:02}.{:02}.{:02}", now[app::CAL_YEAR], now[app::CAL_MONTH], now[app::CAL_DAY],
                       now[app::CAL_HOUR], now[app::CAL_MINUTE], now[app::CAL_SECOND]);
}

}  // namespace

/// The error handler has already put the exception into the error log, which is what gets sent.
bool SpForm::Show(std::exception_ptr th, bool bootFailed) {
    FormManager::GetInstance().RemoveAllForms();
    const auto form = Make<SpForm>(th);
    // Must precede Push: Init picks the rows and the first label by this flag.
    form->bootFailed_ = bootFailed;
    FormManager::GetInstance().Push(form);
    return true;
}

bool SpForm::Init() {
    ChangeState(STATE_MAIN);
    // Taken once per form, so the parts of one transfer and its retries carry the same date.
    date_ = MakeTimeStamp();
    // The row order here is what select_ and send_ index. A size of -1, as on the code row, draws
    // no size.
    commands_ = {{support::KIND_ALL_RECORDS, LT(bootFailed_ ? "エラー情報を送信" : "全てのﾃﾞｰﾀを送信"),
                  support::GetPayloadSize(support::KIND_ALL_RECORDS)}};
    if (Config::APPLI_TYPE == 0) {
        commands_.push_back(
            {support::KIND_SCRATCH_PADS, "まるごと送信", support::GetPayloadSize(support::KIND_SCRATCH_PADS)});
    }
    if (!bootFailed_) commands_.push_back({ROW_INQUIRY_CODE, LT("お問合せコードを入力"), -1});
    return true;
}

void SpForm::ChangeState(int state) {
    state_ = state;
    // softLabels_ is indexed by state, so a new state needs its own pair of labels there.
    SetSoftLabel(At(softLabels_, state)[0], At(softLabels_, state)[1], NO_LABEL, NO_LABEL);
}

int SpForm::GetTouchValue(int type, int index) {
    // The mask strips the index bits; types other than the row selection go to the base form.
    return (type & GameView::VALUE_TYPE_MASK) == GameView::VALUE_SELECT ? select_
                                                                        : MyFormBase::GetTouchValue(type, index);
}

void SpForm::SetTouchValue(int type, int value) {
    if ((type & GameView::VALUE_TYPE_MASK) != GameView::VALUE_SELECT) return MyFormBase::SetTouchValue(type, value);
    select_ = value;
}

/// After a failed start the game's own windows may have nothing to be drawn with.
void SpForm::ShowDialog(const String& text) {
    // By either way the answer ends up in answer_: Update fetches that of the game's window, while
    // the platform dialog's callback writes it directly.
    if (App().resCom_) return Ask(*this, text);
    const auto dialog = Make<Dialog>(Dialog::DIALOG_YESNO, "メッセージ");
    dialog->SetText(text);
    dialog->Show([form = RefOf(*this)](int button) { form->answer_ = button == Dialog::BUTTON_YES; });
}

void SpForm::Tell(const String& title, const String& text, bool thenClose) {
    // The state is still that of the transfer while the message is open. Without this flag Update
    // would find no worker and call Conclude again.
    telling_ = true;
    const auto dialog = Make<Dialog>(Dialog::DIALOG_INFO, title);
    dialog->SetText(text);
    dialog->Show([form = RefOf(*this), thenClose](int) {
        form->telling_ = false;
        form->ChangeState(STATE_MAIN);
        if (thenClose) form->Pop();
    });
}

bool SpForm::Update() {
    frame_ = NextCount(frame_);
    if (const std::optional<int> button = game::TakeAnswer(*this)) answer_ = *button == ANSWER_YES;
    if (answer_) {
        // The answer is cleared before it is acted on, so the next frame does not take it a second
        // time.
        TakeAnswer(*std::exchange(answer_, std::nullopt));
    } else if (state_ != STATE_MAIN) {
        // A null th_ means that the worker has ended, well or badly. Conclude then waits until no
        // message or platform dialog is open.
        if (!th_ && !telling_ && !Dialog::Current()) Conclude();
    } else {
        const int rows = static_cast<int>(commands_.size());
        if (IsKeyRepeated(Canvas::KEY_UP)) {
            // Adding rows keeps the remainder from going negative: with 3 rows, up from 0 gives (0
            // + 3 - 1) % 3 = 2.
            select_ = (select_ + rows - 1) % rows;
        } else if (IsKeyRepeated(Canvas::KEY_DOWN)) {
            select_ = (select_ + 1) % rows;
        } else if (IsDecidePressed()) {
            Choose();
        } else if (IsBackPressed()) {
            Pop();
        }
    }
    return true;
}

void SpForm::TakeAnswer(bool yes) {
    if (!yes) return ChangeState(STATE_MAIN);
    // In the main state a yes confirms the sending. In any other it answers the retry question,
    // and StartWorker alone keeps the parts or bytes already done.
    state_ == STATE_MAIN ? StartTransfer(STATE_SEND) : StartWorker();
}

void SpForm::Choose() {
    const int id = At(commands_, select_).id;
    if (id != ROW_INQUIRY_CODE) {
        // After a failed start the transfer begins without asking.
        if (bootFailed_) return StartTransfer(STATE_SEND);
        return ShowDialog(id == support::KIND_ALL_RECORDS ? LT("全てのデータを送信します") : "まるごと送信します");
    }
    if (!Config::DEBUG) return AskForCode();
    const auto dialog = Make<Dialog>(Dialog::DIALOG_YESNO, "※デバッグ※");
    dialog->SetText("'save.bin'をダウンロードしますか？");
    // Yes passes an empty code, for which Receive asks for "save.bin"; no leads on to the ordinary
    // code entry.
    dialog->Show(
        [form = RefOf(*this)](int button) { button == Dialog::BUTTON_YES ? form->EnterCode("") : form->AskForCode(); });
}

void SpForm::AskForCode() {
    constexpr int CODE_LENGTH = 12;
    Make<InputPanel>(QuorvelText::LT("サポート専用\nお問合せｺｰﾄﾞを入力して下さい"), recvDataId_, CODE_LENGTH, 0,
                     QuorvelText::LT("お問合せｺｰﾄﾞ"))
        ->Show(Canvas::GetInstance(), [form = RefOf(*this)](const String& code) { form->EnterCode(code); });
}

void SpForm::EnterCode(const String& code) {
    // Null starts nothing. An empty code is different and can go on to a download.
    if (code.IsNull()) return;
    for (const AccessCode& access : ACCESS_CODES) {
        // The built-in codes are tried before the text is used as a file name, so a match closes
        // the form without a request.
        if (code != host::settings::GetString(access.setting, access.code)) continue;
        access.action();
        if (access.saved) App().SaveSystem();
        Pop();
        return;
    }
    // "save" would name, and then delete, the desk's standing file.
    recvDataId_ = code == "save" ? "sava" : code;
    StartTransfer(STATE_RECV);
}

void SpForm::StartTransfer(int state) {
    // The row is fixed here because select_ can still change by touch; a retry must go on with the
    // same kind.
    send_ = select_;
    task_.clear();
    // Zero makes Send build its parts anew, as the empty recvSize_ makes Receive ask for the size.
    taskMax_ = 0;
    recvSize_.reset();
    recv_.clear();
    ChangeState(state);
    StartWorker();
}

void SpForm::StartWorker() {
    // th_ is assigned before Start. Assigned afterwards, it could overwrite the null that a quick
    // worker had already stored, and Update would wait for ever.
    th_ = Make<JThread>(ThreadStart([form = RefOf(*this)] { form->Run(); }));
    th_->Start();
}

void SpForm::Run() {
    constexpr int SETTLE_MS = 100;
    // Clears th_ on leaving by any path, after succeed_ has its final value, since Update reads
    // the null as the end of the work.
    const Finally done([this] { th_ = nullptr; });
    // Reset per attempt, so that a result from before cannot pass for this one's.
    succeed_ = false;
    try {
        JThread::Sleep(SETTLE_MS);
        state_ == STATE_SEND ? Send() : Receive();
        succeed_ = true;
    } catch (const Exception& e) {  // Every error of this game derives from Exception, so this is any failure.
        Log::Info(e);
    }
}

void SpForm::MakeSendDataTask() {
    // With the game form on the stack the running game is saved first, and the payload then holds
    // the present state rather than the last save.
    if (FormManager::GetInstance().GetFormIndex(App().frmGame_) != -1) App().SaveGame(false, true);
    const int kind = At(commands_, send_).id;
    const Array<QuorvelBase::SpTask> parts = QuorvelBase::MakeSendDataTask(support::PackPayload(kind), "", nullptr);
    // The first part is the information, which this form words itself.
    parts[0].Data =
        StringEx::GetBytes(support::DescribeInstallation() + (kind == support::KIND_SCRATCH_PADS ? "all" : "system"));
    task_.assign(parts.begin(), parts.end());
    // Set last: if packing throws, it stays 0 and the next attempt packs again. It keeps the full
    // count for GetProgress while task_ shrinks.
    taskMax_ = parts.Length();
}

void SpForm::Send() {
    if (taskMax_ == 0) MakeSendDataTask();
    const String name = URLEncoder::Encode(TrimBackspaces(String("") + SysSaveString(SYSSAVES_SAVE_NAME)));
    // A part is removed after its request has returned. One that throws stays in front, and the
    // retry begins with it instead of with the first part.
    for (; !task_.empty(); task_.pop_front()) {
        const QuorvelBase::SpTask& part = task_.front();
        Http::Connect(Concat(GetDeskUrl(), "&file=", part.File, "&index=", part.Position, "&date=(", date_, ")", name),
                      part.Data, true);
    }
}

void SpForm::Receive() {
    const String file = recvDataId_.IsNullOrEmpty() ? "save.bin" : URLEncoder::Encode(recvDataId_) + ".bin";
    const String url = GetDeskUrl() + "&load=" + file;
    if (!recvSize_) {
        // This form takes the desk's "nothing stored" for a failure, which the player may try again.
        recvSize_ = QuorvelBase::SpSize(url);
        if (!recvSize_) throw IOException("The support desk holds nothing under this code.");
    }
    // The bytes held so far are the offset of the next chunk, which is how a retry continues a
    // broken download.
    while (std::ssize(recv_) < *recvSize_) {
        const Bytes chunk = QuorvelBase::SpChunk(url, static_cast<int>(recv_.size()), *recvSize_);
        recv_.insert(recv_.end(), chunk.begin(), chunk.end());
    }
    // The file is deleted after its last byte has arrived, and the default "save.bin" is left
    // alone. If this request throws, the attempt counts as failed; the retry skips the loop above
    // and repeats just the deletion.
    if (!recvDataId_.IsNullOrEmpty()) Http::Connect(GetDeskUrl() + "&delete=" + file, nullptr, true);
}

void SpForm::Conclude() {
    if (!succeed_) return ShowDialog(LT("エラーが発生しました\nリトライしますか？"));
    if (state_ == STATE_SEND) {
        // The error log went out with the first part, so it is emptied once the sending has
        // succeeded and not before.
        SysSaveString(SYSSAVES_ERROR) = "";
        App().SaveSystem();
        return Tell(
            LT("完了"),
            LT("送信を完了しました。\nご協力ありがとうございます。\n今後もヴァントリーを宜しくお願い致します。"), true);
    }
    // Covers a reported size of 0, with which Receive succeeds without fetching a chunk.
    if (recv_.empty()) return Tell("失敗", "ファイルが見つかりません。", false);
    try {
        support::RestorePayload(Bytes::From(recv_));
        Tell("完了", "受信完了しました。", true);
    } catch (const Exception& e) {
        // A payload that does not restore (cut short, of an unknown kind, a save that does not read) has written
        // nothing: it is reported as a failure that may be tried again, not as received or as an internal error.
        Log::Info(e);
        Tell(LT("失敗"), LT("受信したデータを読み込めません。"), false);
    }
}

/// In parts or chunks that went through.
int SpForm::GetProgress() const {
    const auto chunks = [](int64_t bytes) {
        // Rounds up: a download of 2.5 parts counts as 3. With one part in, the remaining 1.5
        // count as 2, and the progress is (3 - 2) * 100 / 3 = 33.
        return (bytes + QuorvelBase::SP_PART_SIZE - 1) / QuorvelBase::SP_PART_SIZE;
    };
    const int64_t size = recvSize_.value_or(0);
    const int64_t total = state_ == STATE_SEND ? taskMax_ : chunks(size);
    const int64_t left = state_ == STATE_SEND ? std::ssize(task_) : chunks(size - std::ssize(recv_));
    // The total is 0 until the parts are built or the size is known; the test avoids a division by
    // zero.
    return total == 0 ? 0 : static_cast<int>((total - left) * 100 / total);
}

void SpForm::Draw(Graphics& g) {
    if (FormManager::GetInstance().GetTopForm() != this) return;
    const ScopedWindowOrigin origin(g);
    // One row would need 48 + 19 = 67 and gets the minimum of 83; three rows get 105.
    const int height = std::max(48 + ROW_HEIGHT * static_cast<int>(commands_.size()), 83);
    const WindowRect wnd = DrawWindow(g, 220, height, LT("セーブデータの送信"), 6, 6, 21, WNDFLAG_BOX);
    state_ == STATE_MAIN ? DrawCommands(g, wnd) : DrawProgress(g, wnd);
}

void SpForm::DrawCommands(Graphics& g, const WindowRect& wnd) {
    constexpr int KILOBYTE = 1024;
    for (int row = 0; row < std::ssize(commands_); row++) {
        const Command& command = commands_[row];
        const int y = wnd.boxTop + 6 + row * ROW_HEIGHT;
        if (row == select_) FillRect(g, wnd.boxLeft + 4, y - 2, wnd.boxWidth - 8, 16, app::Opaque(200, 200, 255));
        // After a failed start the common pictures may be missing: the finger, one of them, is then left out rather
        // than read from the missing package.
        if (row == select_ && Active() && App().resCom_) FormUtil::DrawFingerR(g, wnd.boxLeft + 2, y + 6);
        if (row > 0) DrawLine(g, wnd.boxLeft + 2, y - 4, wnd.boxRight - 3, y - 4, app::Opaque(206, 187, 153));
        g.SetColor(app::COLOR_FONT_BLACK);
        g.DrawString(command.label, wnd.boxLeft + 10, y);
        // Rounded up, so 1 byte shows as 1k and 1025 bytes as 2k.
        if (command.size != -1)
            g.DrawString(Concat((command.size + KILOBYTE - 1) / KILOBYTE, "k"), wnd.boxRight - 10, y, ALIGN_RIGHT);
        // The touch area is the same rectangle as the selection bar, and its row number comes back
        // through SetTouchValue.
        GameView::AddTouch(g, GameView::ID_DLGSEL, wnd.boxLeft + 4, y - 2, wnd.boxWidth - 8, 16,
                           Tv(GameView::VALUE_SELECT, row), TouchOption::Create()->Margin(0, 0, 10, 10));
    }
    DrawFooter(g, wnd, LT("送る内容を選んでください"), app::COLOR_FONT_LIGHTBLUE);
}

void SpForm::DrawProgress(Graphics& g, const WindowRect& wnd) const {
    const String doing = LT(state_ == STATE_SEND ? "データの送信中" : "データの受信中");
    const int y = wnd.boxTop + 4;
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(doing, 105, y, ALIGN_CENTER);
    // frame_ % 16 / 4 runs from 0 to 3, so the dots grow from none to three, four frames for each
    // step.
    g.DrawString(Concat(String("...").Substring(0, frame_ % 16 / 4), GetProgress(), "%"),
                 105 + g.StringWidth(doing) / 2, y);
    g.DrawString(LT("電源キーを押さないでください。"), WINDOW_MIDDLE, y + 16, ALIGN_CENTER);
}

}  // namespace game
