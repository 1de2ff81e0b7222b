// The "new" mark beside the language button, shown while there are packs that the player has not seen.
#include "framework/base/log.h"
#include "framework/io/player_prefs.h"
#include "framework/text/language_pack.h"
#include "framework/text/text_shell.h"

namespace quorvel::Language {
namespace {

// Length of the mark's animation in drawn frames; the bobbing spends half of it in each position.
constexpr int CYCLE_FRAMES = 16;
constexpr int MARK_OFFSET_Y = 16;
constexpr float MARK_SCALE = 0.75f;

int newState_ = LANGUAGENEW_STATE_INIT;
int newFrame_ = 0;

int PackCount() {
    return static_cast<int>(GetSystemLanguagePackFiles().size());
}

// Only a growing number counts: with 5 seen, 6 packs give true and 4 give false, though both are
// logged. A missing key counts as unseen.
bool HasUnseenPacks() {
    if (!PlayerPrefs::HasKey(PREF_LANG_NEW)) {
        Log::Info("PlayerPrefs[PREF_LANG_NEW]    Not");
        return true;
    }
    const int seen = PlayerPrefs::GetInt(PREF_LANG_NEW, 0);
    if (seen != PackCount()) {
        Log::Info(Concat("[CheckNewLanguage]    langs.Length(", PackCount(), ")    prev(", seen, ")"));
    }
    return seen < PackCount();
}

}  // namespace

void CheckNewLanguage() {
    if (newState_ != LANGUAGENEW_STATE_INIT) return;
    // Leaving INIT before the check means that a failure ends in NONE, with the mark hidden and no
    // retry on later calls.
    newState_ = LANGUAGENEW_STATE_NONE;
    try {
        if (HasUnseenPacks()) newState_ = LANGUAGENEW_STATE_DISP;
    } catch (const Exception& error) {
        Log::Info(error);
    }
}

void SaveNewLanguage() {
    newState_ = LANGUAGENEW_STATE_NONE;
    PlayerPrefs::SetInt(PREF_LANG_NEW, PackCount());
    PlayerPrefs::Save();
    Log::Info(Concat("SaveNewLanguage(", PREF_LANG_NEW, ", ", PackCount(), ")"));
}

// Leaves the current state alone; the missing key takes effect at the next check made from INIT.
void DeleteNewLanguage() {
    PlayerPrefs::DeleteKey(PREF_LANG_NEW);
    PlayerPrefs::Save();
}

// Setting INIT lets CheckNewLanguage decide again.
void SetNewLanguageState(int state) {
    newState_ = state;
}

void DrawNewLanguage(Graphics& g, int x, int y, int yFrame, int sebFrame) {
    if (newState_ != LANGUAGENEW_STATE_DISP) return;
    newFrame_ = (newFrame_ + 1) % CYCLE_FRAMES;
    if (yFrame == -1) yFrame = newFrame_;
    if (sebFrame == -1) sebFrame = newFrame_;

    // Frames 0 to 7 give 0 and 8 to 15 give 1, which moves the mark up by one.
    const int lift = yFrame / (CYCLE_FRAMES / 2);
    TextShell::Get().DrawNewText(g, static_cast<float>(x) - 0.5f, static_cast<float>(y + MARK_OFFSET_Y - lift),
                                 sebFrame, MARK_SCALE);
}

}  // namespace quorvel::Language
