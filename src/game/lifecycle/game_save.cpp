// The steps of a game save around the packing of its blobs.

#include "game/core/game_save.h"

#include <fmt/core.h>

#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/io/file_failure.h"
#include "framework/io/stream_util.h"
#include "framework/platform/dialog.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/game_tables.h"
#include "game/core/my_config.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"
#include "game/core/save_defaults.h"
#include "game/core/save_records.h"
#include "game/core/util.h"
#include "game/staff/group.h"

namespace game {
namespace {

/// The values of `saveLine_`.
enum SaveStep { STEP_BACKUP = 1, STEP_PACK, STEP_WRITE, STEP_SUMMARY };

/// The values of SYSSAVEI_TITLECHARA.
enum TitleChara { TITLECHARA_USUAL, TITLECHARA_GUEST, TITLECHARA_GUEST_RACING };

// Each save draws a new random car; an empty garage stores 0 for both the car and its colour, so
// nothing of an earlier save lingers.
void ChooseTitleCar(const AppData& state) {
    const Ref<Car> car = state.garage_.IsEmpty() ? nullptr : state.garage_[Util::Random(state.garage_.Size())];
    SysSaveInt(SYSSAVEI_TITLE_CAR) = car ? car->base_ : 0;
    SysSaveInt(SYSSAVEI_TITLE_CARCOLOR) = car ? car->color_ : 0;
}

// Crews whose driver is -1 are left out of the draw; when no crew has a driver, -1 itself is
// stored.
void ChooseTitleDriver(const AppData& state) {
    const Vector<int> drivers;
    for (const Ref<Group>& crew : state.groups_) {
        if (crew->driver_ != -1) drivers.Add(crew->driver_);
    }
    SysSaveInt(SYSSAVEI_TITLE_DRIVER) = drivers.IsEmpty() ? -1 : drivers[Util::Random(drivers.Size())];
}

/// The guest stands on the title only while its collaboration runs, and races there once its race has been found.
TitleChara ChooseTitleChara(const AppData& state) {
    if (SaveInt(SAVEI_COLLABO) != static_cast<int>(Collabos::Tovik)) return TITLECHARA_USUAL;
    const bool found = state.entryData_[EntryData::ID_TOVIK]->state_ == EntryData::STATE_FINDED;
    return found ? TITLECHARA_GUEST_RACING : TITLECHARA_GUEST;
}

/// What the title screen shows without loading the game.
void WriteSummary(const AppData& state) {
    // Month and week take two decimal digits each: year 3, month 11, week 2 gives 30000 + 1100 + 2
    // = 31102.
    SysSaveInt(SYSSAVEI_SAVE_DATE) = SaveInt(SAVEI_YEAR) * 10000 + SaveInt(SAVEI_MONTH) * 100 + SaveInt(SAVEI_WEEK);
    SysSaveString(SYSSAVES_SAVE_MONEY) = String::Of(SaveLong(SAVEL_MONEY));
    SysSaveString(SYSSAVES_SAVE_NAME) = SaveString(SAVES_NAME);
    SysSaveInt(SYSSAVEI_TITLE_TEAMCOLOR) = state.teamData_[TeamData::ID_PLAYER]->color_;
    ChooseTitleCar(state);
    ChooseTitleDriver(state);
    SysSaveInt(SYSSAVEI_TITLECHARA) = ChooseTitleChara(state);
}

}  // namespace

void AppData::OnSaveGame(bool automatic) {
    const bool log = Config::DEBUG && !Config::PTW;
    SaveGame(automatic, save_, app::PackSave, app::PreSaveGame, app::PostSaveGame, app::PrePackSave, app::PostPackSave,
             log);
}

// The number in the text is saveLine_, which the save hooks set before each step, so a failure
// while the records are written shows 3. A failure that concerns a file is described by that file,
// any other by its own text, cut to 256 characters.
String app::DescribeSaveFailure(const Exception& error) {
    constexpr int REASON_MAX = 256;
    const String failed = Language::LT("セーブに失敗しました【<0>】", App().saveLine_);
    if (const String file = DescribeFileFailure(error); !file.IsNull()) return Concat(failed, "\n", file);
    const String reason = error.ToString();
    return Concat(failed, "\n", reason.Substring(0, std::min(reason.Length(), REASON_MAX)));
}

// Returns false only for failures that DescribeFileFailure can describe; any other exception goes
// on to the caller unchanged. The line on stderr is printed either way, the dialog shown only with
// `inWindow`.
bool app::SaveGameOrTell(bool inWindow) {
    try {
        App().SaveGame(false, true);
        return true;
    } catch (const Exception& error) {
        if (DescribeFileFailure(error).IsNull()) throw;
        fmt::print(stderr, "torvane: the game could not be saved: {}\n", error.Message().Utf8());
        if (!inWindow) return false;
        const auto dialog = Make<Dialog>(Dialog::DIALOG_WARNING, Language::LT("メッセージ"));
        dialog->SetText(DescribeSaveFailure(error));
        dialog->Show();
        return false;
    }
}

// Nothing is caught here, so unlike with SaveGameOrTell a failed save reaches the caller as an
// exception.
void app::AutoSave() {
    if (!MyConfig::AUTOSAVE_DISABLE) App().SaveGame(true, true);
}

void app::PreSaveGame() {
    App().saveLine_ = STEP_BACKUP;
    GAME_SAVE_RECORDS.BackUp();
}

void app::PrePackSave() {
    AppData& state = App();
    state.saveLine_ = STEP_PACK;
    SaveInt(SAVEI_SAVEDATA_VERSION) = SAVEDATA_VERSION;
    state.save_->pros[SAVEP_EVENT_NUM]->ints = state.eventNum_;
    // Emptied before packing, so that the table written by PostPackSave holds only strings added
    // during this save.
    state.strTable_ = {};
}

// The blob is the number of strings followed by the strings in table order. It has to be made
// after the other blobs, since it fixes the table as it stands now.
void app::PostPackSave(const Array<Bytes>& bins) {
    ByteArrayOutputStream os;
    StreamUtil::WriteInt(os, App().strTable_.Size());
    for (const String& text : App().strTable_) {
        StreamUtil::WriteString(os, text);
    }
    bins[SAVEB_STRTBLE] = os.ToByteArray();
}

// The summary follows the write, so a write that throws leaves the title screen's values as they
// were. SaveSystem comes last because WriteSummary only changes the system values in memory.
void app::PostSaveGame(const Bytes& save) {
    AppData& state = App();
    state.saveLine_ = STEP_WRITE;
    GAME_SAVE_RECORDS.Write(save);
    state.saveLine_ = STEP_SUMMARY;
    WriteSummary(state);
    state.SaveSystem();
}

}  // namespace game
