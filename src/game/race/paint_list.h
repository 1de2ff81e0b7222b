// PaintList: builds an actor's paint records, each one a variation of the first.
#pragma once

#include "game/base/scene_list.h"
#include "game/core/human.h"
#include "game/core/map_chip.h"

namespace game {

class PaintList {
public:
    static constexpr int PIXEL = MapChip::DEPTH_PER_PIXEL;
    static constexpr int NO_CHIP = -1;

    /// The actor's records must hold its body already.
    explicit PaintList(Human& actor) : records_(actor.paintInfo_), lift_(ToInt(actor.GetH())) {}

    /// Like the result of `Add`, it holds only until the next record is added.
    Human::PaintRecord& Body() { return records_.front(); }

    /// A copy of the body's record that shows something else, `nearer` in depth and `up` pixels higher.
    Human::PaintRecord& Add(int type, int seb, int frame, int nearer, int up) {
        Human::PaintRecord record = Body();
        Show(record, type, seb, frame);
        record[app::GOBJP_DEPTH] += nearer;
        record[app::GOBJP_Y] -= up;
        return records_.emplace_back(record);
    }

    /// The same, `up` pixels above a body that may be in the air.
    Human::PaintRecord& AddAloft(int type, int seb, int frame, int nearer, int up = 0) {
        return Add(type, seb, frame, nearer, lift_ + up);
    }

    /// The same for what shines by itself, whatever the map's light.
    Human::PaintRecord& AddGlowing(int type, int seb, int frame, int nearer, const Int2& offset = {}) {
        Human::PaintRecord& record = AddAloft(type, seb, frame, nearer, -offset[1]);
        record[app::GOBJP_X] += offset[0];
        record[app::GOBJP_CHIP] = NO_CHIP;
        return record;
    }

    static void Show(Human::PaintRecord& record, int type, int seb, int frame) {
        record[app::GOBJP_TYPE] = type;
        record[app::GOBJP_SEB] = seb;
        record[app::GOBJP_FRAME] = frame;
    }

    void Replace(const Human::PaintRecord& only) { records_.assign(1, only); }
    void Clear() { records_.clear(); }

private:
    std::vector<Human::PaintRecord>& records_;
    int lift_;
};

/// Turns the body's record into a car, and adds its effects.
void PaintVehicle(Human& car, PaintList& paint);

}  // namespace game
