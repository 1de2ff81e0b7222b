// The line runner, the events' counters, and who speaks in a script.
#include "game/mainscreen/scripts.h"

#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/platform/dialog.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/records/event_data.h"
#include "game/mainscreen/script_command.h"
#include "game/staff/delay_event.h"
#include "game/staff/delayed_scripts.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"

namespace game::app {

namespace {

bool IsEventId(int id) {
    return id >= 0 && id < App().eventData_.Length();
}

// ---- One row

void ReportBadArgument(const Array<int>& argi, int argument) {
    if (!Config::DEBUG) return;
    String message = "スクリプトの実行に失敗しました。整数引数への参照が null です。";  // not shown
    if (argi) {
        message = "スクリプトの実行に失敗しました。整数引数への参照番号が範囲外です。";  // not shown
        message += Concat(argument, "/", argi.Length());
    }
    const Ref<Dialog> dialog = Make<Dialog>(Dialog::DIALOG_INFO, Language::LT("ｴﾗｰ"));
    dialog->SetText(message);
    dialog->Show();
}

/// A copy of the row with the call's arguments put in; null when it refers to one that the call lacks.
Array<int> PutInArguments(const Array<int>& source, const Array<int>& argi) {
    const Array<int> row = source.Clone();
    for (int operand = 1; operand < row.Length(); operand++) {
        if (row[operand] >= SCRIPT_ARGUMENT + SCRIPT_ARGUMENT_COUNT) continue;
        const int argument = row[operand] - SCRIPT_ARGUMENT;
        if (!argi || argument >= argi.Length()) {
            ReportBadArgument(argi, argument);
            return nullptr;
        }
        row[operand] = argi[argument];
    }
    return row;
}

ScriptCommand RunRow(const Array<int>& source, bool popup, const String& args, const Array<int>& argi,
                     const Script& script) {
    ScriptCommand command{.row = PutInArguments(source, argi),
                          .source = source,
                          .script = script,
                          .popup = popup,
                          .args = args,
                          .argi = argi};
    if (command.row && command.row.Length() > 0) RunScriptCommand(command);
    return command;
}

// ---- Waiting

void QueueRest(const Script& script, int line, const String& args, const Array<int>& argi) {
    const Array<int>& row = script[line];
    const Ref<DelayEvent> rest = MakeDelayEvent(script, line + 1, row[1], args, argi);
    if (row.Length() > 2) (row[0] == SCR_DELAY_INTERVAL ? rest->interval_ : rest->hour_) = row[2];
    AdjustDelayEvents(rest, line);
}

/// Has `rest` run when the window closes, after the inner scripts that wait for it already. The window keeps a chain
/// where one record would do for a single script: an inner script's window that held only the last rest to wait on
/// it would drop the rest of the script that called it, or the inner script's own.
void WaitForWindow(SubForm& window, Ref<DelayEvent> rest) {
    Ref<DelayEvent>* last = &window.delayEvent_;
    while (*last) {
        last = &(*last)->caller_;
    }
    *last = std::move(rest);
    AdjustDelayEvents(DELAY_INTERVAL);
}

// ---- Speakers

Ref<Character> GetCharacter(int id) {
    return id == -1 ? nullptr : App().characters_[id];
}

/// Who speaks once a row has run: the one that a talk names, else still `speaker`.
int GetSpeakerAfter(const Array<int>& row, int speaker) {
    if (row[0] != SCR_TALK || row.Length() < 2 || row[1] < 0) return speaker;
    int named = JInteger::ParseInt(App().talks_[row[1]].Split(u'\t')[0]);
    if (named == -1) named = SaveInt(SAVEI_TALK_CHARA);
    return named == -1 ? speaker : named;
}

/// A row that has had its arguments put in equals none of the script: the one that begins most alike stands for it.
int GetSpeakerAtLikestRow(const Array<int>& scr, const Script& script) {
    int speaker = -1;
    int answer = -1;
    ptrdiff_t mostEqual = 0;
    for (const Array<int>& row : script) {
        speaker = GetSpeakerAfter(row, speaker);
        if (row.Length() != scr.Length()) continue;
        const ptrdiff_t equal = std::ranges::mismatch(row, scr).in1 - row.begin();
        if (equal > mostEqual) {
            mostEqual = equal;
            answer = speaker;
        }
    }
    return answer;
}

/// In a character's own script, that character speaks until a talk names another.
int GetSpeakerInOwnScript(const Array<int>& scr, const Script& script, int owner) {
    int speaker = owner;
    for (const Array<int>& row : script) {
        speaker = GetSpeakerAfter(row, speaker);
        if (row.SameElements(scr)) break;
    }
    return speaker;
}

int GetSpeaker(const Array<int>& scr, const Script& script) {
    const int delayId = GetDelayId(script);
    if (delayId == -1) return -1;
    if (delayId < DELAYID_CHARACTER || delayId >= DELAYID_CHARACTER_END) return GetSpeakerAtLikestRow(scr, script);
    return GetSpeakerInOwnScript(scr, script, delayId % DELAYIDS_PER_COLUMN);
}

}  // namespace

namespace runner {

Ref<SubForm> ExecEvent(int id, const String& args, const Array<int>& argi) {
    if (!IsEventId(id)) return nullptr;
    App().eventNum_[id]++;
    const Ref<EventData> event = App().eventData_[id];
    // A gap in the table (an id that no record holds) runs as an empty event, where it would fail on the null record.
    if (!event || event->execsScript_.Length() == 0) {
        Log::Println(Concat("ID[", id, "] のイベントは存在しません"));
        return nullptr;
    }
    return ExecuteScript(event->execsScript_, true, args, argi, 0);
}

void EndEvent(int id) {
    if (!IsEventId(id)) return;
    App().eventNum_[id] = 1;
    RemoveDelayEvent(id);
}

Ref<SubForm> ExecuteScript(const Script& script, bool popup, const String& args, const Array<int>& argi, int line) {
    // A command may replace the record, or the field, that these came from. The arguments are kept here, in place of
    // the shared `scriptArgStrings_` and `scriptArgInts_`, which a script run by one of the rows would overwrite.
    const Script rows = script;
    const Array<int> numbers = argi;
    if (!rows || line >= rows.Length()) return nullptr;
    const String texts = args.IsNull() ? SaveString(SAVES_NAME) : args;

    for (; line < rows.Length(); line++) {
        const int opcode = rows[line][0];
        if (opcode == SCR_DELAY || opcode == SCR_DELAY_INTERVAL) {
            QueueRest(rows, line, texts, numbers);
            return nullptr;
        }
        const ScriptCommand done = RunRow(rows[line], popup, texts, numbers, rows);
        if (done.cancelled) return nullptr;
        if (done.window) {
            const int next = line + 1;
            if (next < rows.Length()) WaitForWindow(*done.window, MakeDelayEvent(rows, next, 0, texts, numbers));
            return done.window;
        }
    }
    return nullptr;
}

void ContinueScript(Ref<DelayEvent> rest) {
    while (rest) {
        SaveInt(SAVEI_TALK_CHARA) = rest->rideChara_;
        const Script script = GetDelayScript(rest->delayId_);
        const Ref<SubForm> window = ExecuteScript(script, true, rest->args_, rest->argi_, rest->line_);
        rest = Ref<DelayEvent>(rest->caller_);
        if (window && rest) {
            WaitForWindow(*window, rest);
            return;
        }
    }
}

Ref<SubForm> ExecuteScript(const Array<int>& scr, bool popup, const String& args, const Array<int>& argi,
                           const Script& script) {
    return RunRow(scr, popup, args.IsNull() ? SaveString(SAVES_NAME) : args, argi, script).window;
}

}  // namespace runner

void InitCheckScriptData() {
    std::array<std::vector<Ref<BaseData>>, TIMING_END> buckets;
    for (const DataList& list : GetDataList()) {
        if (!list.records) continue;
        for (const Ref<BaseData>& record : Records(list.records)) {
            const int timing = record->GetTiming();
            if (timing > TIMING_NONE && timing < TIMING_END) At(buckets, timing).push_back(record);
        }
    }

    AppData& game = App();
    game.checkScriptWait_ = 0;
    game.checkScriptData_ = Array<Table<BaseData>>(TIMING_END);
    game.checkScriptIndex_ = Array<int>(TIMING_END);
    for (int timing = 0; timing < TIMING_END; timing++) {
        game.checkScriptData_[timing] = Table<BaseData>::From(At(buckets, timing));
        // At its end: a scan begins when its time comes.
        game.checkScriptIndex_[timing] = game.checkScriptData_[timing].Length();
    }
}

Ref<Character> GetScriptChara(const Array<int>& scr, const Script& script) {
    const Ref<Character> speaker = GetCharacter(GetSpeaker(scr, script));
    return speaker ? speaker : GetCharacter(SaveInt(SAVEI_TALK_CHARA));
}

}  // namespace game::app

namespace game {

void InstallScriptRunner() {
    app::ScriptRunner& hooks = app::GetScriptRunnerToInstall();
    hooks.execEvent = app::runner::ExecEvent;
    hooks.endEvent = app::runner::EndEvent;
    hooks.executeScript = app::runner::ExecuteScript;
    hooks.continueScript = app::runner::ContinueScript;
    hooks.executeRow = app::runner::ExecuteScript;
    hooks.checkTerms = app::runner::CheckTermScript;
    hooks.checkTermRow = app::runner::CheckTermScript;
}

}  // namespace game
