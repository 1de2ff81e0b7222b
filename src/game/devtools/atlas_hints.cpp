// The developers' atlas-hint run: it loads every base map and every course stage in turn, builds each one's chip
// atlas, and writes how the atlas was packed, so that the game can pack the same pictures faster.
#include "framework/base/boxed.h"
#include "framework/base/log.h"
#include "framework/base/string_ex.h"
#include "framework/io/storage.h"
#include "framework/render/graphics.h"
#include "framework/render/image_atlas.h"
#include "framework/render/image_atlas_manager.h"
#include "game/base/map_resources.h"
#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/map.h"
#include "game/devtools/debug_menu.h"
#include "game/race/audience.h"
#include "game/screen/game_view.h"

namespace game {
namespace {

constexpr int BASE_MAPS = 3;
constexpr int ATLAS_ID = 10;

// Gives texts such as "course03_1", used both as the hint's file name and as the label in the
// audience list.
String EntryName(const std::array<String, 2>& entry) {
    return Concat(entry[0], "_", entry[1]);
}

/// Loads the entry's map unless the previous entry had loaded it already.
Map& LoadEntryMap(DebugForm& form) {
    const std::array<String, 2>& entry = form.makeAtlasList_[form.makeAtlasCount_];
    const bool loaded = form.makeAtlasCount_ > 0 && form.makeAtlasList_[form.makeAtlasCount_ - 1][0] == entry[0];
    // Looking at one earlier entry is enough because StartAtlasHints puts all stages of a course
    // next to each other. Another order would load the same map again and again.
    if (!loaded) App().mapRace_ = app::LoadMap(entry[0] + ".mab", true, nullptr);
    return *App().mapRace_;
}

void WriteHint(Map& map, const String& name) {
    const Array<int> atlases = map.CreateImageAtras(ATLAS_ID, false);
    // Only the first atlas of the map supplies a hint.
    const String hint = ImageAtlasManager::GetInstance().GetAtlas(atlases[0])->GetHint();
    Storage::Write(Storage::MEDIA_DATAFOLDER, false, "atlas_hint/" + name + ".txt", StringEx::GetBytes(hint));
}

// The run has replaced the loaded map resources, so the factory's are loaded again before the
// debug menu returns. The race map is disposed of while App() still holds it, and cleared
// afterwards.
void FinishRun(DebugForm& form) {
    App().mapRace_->Dispose();
    App().mapRace_ = nullptr;
    app::LoadMapResource(*App().mapFactory_);
    Log::Info(form.circuitAudiences_);
    form.ChangeState(DebugForm::STATE_MAIN);
}

}  // namespace

// Lists the work as pairs of map name and stage number, the base maps with stage "0" first, and
// resets the counter and the audience text so that a second run starts afresh.
void StartAtlasHints(DebugForm& form) {
    form.makeAtlasList_.clear();
    for (int base = 0; base < BASE_MAPS; base++) {
        form.makeAtlasList_.push_back({"factory" + MyFormBase::Format(base, 2, u'0'), "0"});
    }
    for (const auto& [course, stages] : form.courses_) {
        for (int stage = 0; stage < stages; stage++) {
            form.makeAtlasList_.push_back({"course" + MyFormBase::Format(course, 2, u'0'), Concat(stage)});
        }
    }
    form.makeAtlasCount_ = 0;
    form.circuitAudiences_ = "";
    form.ChangeState(DebugForm::STATE_MAKEATLAS);
}

// Handles one entry per call, so the progress can be drawn between calls.
void UpdateAtlasHints(DebugForm& form) {
    if (form.makeAtlasCount_ >= static_cast<int>(form.makeAtlasList_.size())) return;
    const std::array<String, 2>& entry = form.makeAtlasList_[form.makeAtlasCount_];
    Map& map = LoadEntryMap(form);
    // Runs for every entry, even when the map was already loaded, because the stages of a course
    // share one map and differ by this number alone.
    map.Setup(JInteger::ParseInt(entry[1]), false);
    // Factory maps are left out of the audience list; for the others the seat count is added as
    // one line.
    if (!map.isFactory_) {
        AudienceManager& audience = AudienceManager::GetInstance();
        audience.Create(map);
        form.circuitAudiences_ = Concat(form.circuitAudiences_, EntryName(entry), ":", audience.seatMax_, "\n");
    }
    app::LoadMapResource(map);
    WriteHint(map, EntryName(entry));
    form.makeAtlasCount_++;
    // Tested right after the step, since the next call would return at the top and never finish
    // the run.
    if (form.makeAtlasCount_ == static_cast<int>(form.makeAtlasList_.size())) FinishRun(form);
}

void DrawAtlasHints(DebugForm& form, Graphics& g) {
    FillGrey(g);
    const int total = static_cast<int>(form.makeAtlasList_.size());
    // Also keeps an empty list from dividing by 0 below. With 3 of 40 entries done the text is 7%.
    if (form.makeAtlasCount_ >= total) return;
    g.SetColor(Graphics::WHITE);
    g.DrawString(EntryName(form.makeAtlasList_[form.makeAtlasCount_]), 5, 5);
    g.DrawString(Concat(form.makeAtlasCount_ * 100 / total, "%"), 5, 20);
}

}  // namespace game
