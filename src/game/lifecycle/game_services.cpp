/*
 * Gives the rest of the game small services over the shared state in App(): a clock, translated
 * texts, an error log, and access to a few settings. The clock and the quality level read the
 * current game save, while the error log and the download marks live in the system save, which has
 * to be stored with SaveSystem. Failures in storing the log, clearing resources or loading a
 * language are swallowed here, so callers carry on without them.
 */
#include "game/core/game_services.h"

#include "framework/app/form_manager_base.h"
#include "framework/base/clock_time.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/record_store.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/owner.h"
#include "game/core/records/career_data.h"
#include "game/online/team_name.h"
#include "game/screen/title_form.h"

namespace game::app {
namespace {

constexpr int ERROR_LOG_LENGTH = 1024;

bool IsOnTitleScreen() {
    const Ref<TitleForm>& title = App().frmTitle_;
    return title && FormManagerBase::GetInstance()->GetCurrentForm() == title;
}

// One row per line of the file, split at tabs into cells; rows may differ in length.
Array<Array<String>> LoadRows(JarInflater& archive, const String& file) {
    const Array<String> lines = StringUtil::LoadStringArray(archive, file);
    Array<Array<String>> rows(lines.Length());
    std::ranges::transform(lines, rows.begin(), [](const String& line) { return StringUtil::Split(line, "\t"); });
    return rows;
}

}  // namespace

// The offset belongs to the loaded game, so it is added only when there is a save and the title
// screen is not showing. `save_` is tested first because SaveLong reads from it.
int64_t GetTimeMillis() {
    const int64_t now = ClockTime::GetTime();
    return App().save_ && !IsOnTitleScreen() ? now + SaveLong(SAVEL_OFFSETTIME) : now;
}

String LT(const String& str) {
    return Language::TranslateText(str, true);
}

// The arguments go in first, so a <name> or <call> inside an argument is replaced as well. The
// owner is read even when the text has no <call>, so it must exist by then.
String Replace(const String& text, const String& args) {
    const String named = StringUtil::Replace(StringUtil::Replace(text, args), "<name>", GetTeamName());
    return StringUtil::Replace(named, "<call>", App().owner_->GetCareer()->call_);
}

void AddErrorLog(const String& log) {
    const String all = SysSaveString(SYSSAVES_ERROR) + log;
    // Keeps the newest 1024 characters: 1000 stored and 100 added make 1100, so the first 76 are
    // dropped. A shorter log starts at 0 and stays whole.
    SysSaveString(SYSSAVES_ERROR) = all.Substring(std::max(all.Length() - ERROR_LOG_LENGTH, 0));
    try {
        App().SaveSystem();
    } catch (const Exception&) {
        // The entry is stored with the next system save.
    }
}

void ResourceReDownload() {
    if (Config::APPLI_TYPE == Config::APPLITYPE_SOFTBANK) return;
    // Only this bit is cleared; the other flags keep their values.
    SysSaveInt(SYSSAVEI_FLAG) &= ~SYSSAVE_FLAG_RES_DOWNLOADED;
    SysSaveInt(SYSSAVEI_DLCNT) = 0;
    try {
        RecordStore::OpenRecordStore(RS_RESOURCE)->RemoveAllRecord();
    } catch (const Exception&) {
        // The next download replaces what is left.
    }
}

void LoadLanguage(const Bytes& xls) {
    try {
        JarInflater archive(xls);
        Language::SetSoftLabelTable(LoadRows(archive, "softkey.txt"));
        Language::SetTextTable(LoadRows(archive, "text.txt"));
    } catch (const Exception& e) {
        if (Config::PRINT) Log::Info(e);
    }
}

void Gc() {
    JSystem::Gc();
}

int GetQualityLevel() {
    return SaveInt(SAVEI_QUALITY);
}

int GetPlatform() {
    return Config::APPLI_TYPE;
}

void SetWindowTitle(int layout) {
    App().windowTitle_ = layout;
}

}  // namespace game::app
