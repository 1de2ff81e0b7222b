// Telling the screens that the picture which they keep of a map is out of date.
#include "game/core/app_data.h"
#include "game/core/map.h"
#include "game/screen/game_form.h"
#include "game/screen/race_form.h"

namespace game {

void Map::ChangeMapChip() {
    if (App().frmGame_) App().frmGame_->ResetOffscreen();
}

void Map::RedrawScreen() const {
    if (isFactory_) {
        ChangeMapChip();
    } else if (App().frmRace_) {
        App().frmRace_->ResetOffscreen();
    }
}

}  // namespace game
