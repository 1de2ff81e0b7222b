// The game's options, which any form reads and changes as touch values.

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/sound_player.h"
#include "framework/base/config.h"
#include "game/core/app_data.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/core/sounds.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/screen/my_form_base.h"
#include "game/screen/touch_ids.h"

namespace game {
namespace {

// Length in milliseconds of the sample buzz that `SetVibration` gives when the option is switched
// on.
constexpr int TEST_VIBRATION_MS = 50;

// Throws when `Config::PRINT` is set. Otherwise it does nothing and the callers carry on:
// `GetTouchValue` answers 0 and `SetTouchValue` changes no option.
void ReportUnknownType(const char* operation, int type) {
    if (Config::PRINT) throw ArgumentException(Concat(operation, "() : not found value type (", type, ")"));
}

// Quality 0 runs at the half resolution scale and any other value at 100. The linear filter goes
// with 1 alone, so 2 would mean full scale without the filter. The forms are redrawn last, once
// the scale, the filter and the game form's offscreen have been dealt with.
void SetQuality(int quality) {
    if (!Config::TESSEL_EDITOR) {
        IApplication& application = IApplication::GetCurrentApp();
        application.SetResolutionScaleRatio(quality != 0 ? 100.0f : application.GetHalfResolutionScaleRatio());
    }
    SaveInt(SAVEI_QUALITY) = quality;
    Canvas::GetInstance().SetLinearFilterEnable(quality == 1);
    App().frmGame_->ResetOffscreen();
    FormManager::GetInstance().DrawAllForms();
}

/// False when that was the level already.
bool SetVolumeLevel(int slot, int soundType, int level) {
    // An unchanged level leaves the player alone, and the false result keeps `SetTouchValue` from
    // repeating its test sound.
    if (SysSaveInt(slot) == level) return false;
    SysSaveInt(slot) = level;
    SoundPlayer& player = SoundPlayer::GetInstance();
    player.SetVolume(soundType, level * app::VOLUME_PER_LEVEL);
    // Level 0 also mutes the type, besides giving it volume 0; a later level above 0 lifts the
    // mute again.
    player.SetMute(soundType, level == 0);
    player.ReflectVolumeAndMute();
    return true;
}

void SetVibration(int on) {
    // Compares with the stored option, so it has to run before the line that overwrites it.
    // Setting 1 over 1 does not buzz.
    if (on == 1 && SysSaveInt(SYSSAVEI_VIBRATION) == 0) FormManager::GetInstance().StartVibrator(TEST_VIBRATION_MS);
    SysSaveInt(SYSSAVEI_VIBRATION) = on;
}

}  // namespace

int MyFormBase::GetTouchValue(int type, int index) {
    // Keeps just the type bits, so that an id with other bits set still matches its case.
    type &= TouchIds::VALUE_TYPE_MASK;
    switch (type) {
        case TouchIds::VALUE_QUALITY:
            return SaveInt(SAVEI_QUALITY);
        case TouchIds::VALUE_GAMESPEED:
            return SaveInt(SAVEI_GAME_SPEED);
        case TouchIds::VALUE_BGM_VOLUME:
            return SysSaveInt(SYSSAVEI_BGM_LEVEL);
        case TouchIds::VALUE_SE_VOLUME:
            return SysSaveInt(SYSSAVEI_SE_LEVEL);
        case TouchIds::VALUE_CURRENCY:
            return SysSaveInt(SYSSAVEI_CURRENCY);
        case TouchIds::VALUE_ORIENTATION:
            return SysSaveInt(SYSSAVEI_SCREEN_ORIENTATION);
        case TouchIds::VALUE_VIBRATION:
            return SysSaveInt(SYSSAVEI_VIBRATION);
        case TouchIds::VALUE_KEY:
        case TouchIds::VALUE_DUMMY:
            return 0;
        default:
            // Type 0 with index 0 quietly reads as 0; any other unmatched pair is reported.
            if (type != 0 || index != 0) ReportUnknownType("getTouchValue", type);
            return 0;
    }
}

void MyFormBase::SetTouchValue(int type, int value) {
    type &= TouchIds::VALUE_TYPE_MASK;
    switch (type) {
        case TouchIds::VALUE_KEY:
            // The mask keeps the shift between 0 and 31, within the width of an int: value 33
            // becomes 1 and clicks key bit 2.
            Canvas::GetInstance().KeyClick(1 << (value & 31));
            break;
        case TouchIds::VALUE_QUALITY:
            SetQuality(value);
            break;
        case TouchIds::VALUE_GAMESPEED:
            SaveInt(SAVEI_GAME_SPEED) = value;
            break;
        case TouchIds::VALUE_BGM_VOLUME:
            SetVolumeLevel(SYSSAVEI_BGM_LEVEL, SoundPlayer::TYPE_BGM, value);
            break;
        case TouchIds::VALUE_SE_VOLUME:
            // Played after the new volume is applied, so it is heard at the level just chosen.
            if (SetVolumeLevel(SYSSAVEI_SE_LEVEL, SoundPlayer::TYPE_SE, value)) app::PlaySe(RESSOUND_PIKO);
            break;
        case TouchIds::VALUE_CURRENCY:
            SysSaveInt(SYSSAVEI_CURRENCY) = value;
            FormManager::GetInstance().DrawAllForms();
            break;
        case TouchIds::VALUE_VIBRATION:
            SetVibration(value);
            break;
        case TouchIds::VALUE_ORIENTATION:
        // Accepted without effect and without a report. The orientation can be read through
        // `GetTouchValue` but is not changed here.
        case TouchIds::VALUE_DUMMY:
            break;
        default:
            if (type != 0 || value != 0) ReportUnknownType("setTouchValue", type);
    }
}

}  // namespace game
