// The marks that the scene shows over the base's facilities, crews and room objects.
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/balloon_painters.h"
#include "game/base/facility_windows.h"
#include "game/base/hen_param.h"
#include "game/base/scene_painters.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/game_object.h"
#include "game/core/game_services.h"
#include "game/core/labo_task.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/colors.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_form.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/time_text.h"
#include "game/staff/group.h"

namespace game::app {

namespace {

constexpr int CENTER = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int TIME_BAR_WIDTH = 38;
constexpr int PORTRAIT_SIZE = 14;

// The cell number holds x in its upper 16 bits and y in its lower 16, so 196613 (3 * 65536 + 5) is
// cell (3, 5). Callers use the building without a null check, so a record must name a cell that
// has one.
Ref<Building> GetFacilityOnCell(int cell) {
    return App().mapFactory_->GetTopChipF(cell >> 16, cell & 0xFFFF)->GetBuilding();
}

bool IsSelected(int objectType) {
    const Ref<GameObject> selected = App().frmGame_->GetSelectObject();
    return selected && selected->type_ == objectType;
}

// Draws the same frame a second time, additively and in white, so the plain sprite has to be on
// the screen before it.
void PaintHighlight(Graphics& g, const SceneItem& item, int seb) {
    const ScopedRenderMode glow(g, Graphics::OP_ADD, 128, 128);
    const ScopedBlend white(g, Graphics::BLEND_COLOR, Graphics::WHITE);
    App().resGame_->DrawSeb(g, item.x, item.y, seb, item.frame);
}

void PaintLookInside(Graphics& g, const SceneItem& item) {
    const String text = "中を見る";
    const int loop = GetLoopCounter();
    // Integer division makes the balloon hop: counts 0 to 3 give 0, 4 to 7 give 0 - 1 = -1, 8 to
    // 11 give 2 - 2 = 0, and so on. It stands one pixel higher for four counts out of every eight.
    const int y = item.y - 20 + loop / 8 * 2 - loop / 4;
    const ScopedFont font(g, 6);
    DrawFukidashiWindow(g, item.x, y, g.StringWidth(text) - 5);
    g.DrawString(text, item.x, y - 11, CENTER, Balloon::COLOR_SHADOW);
    g.DrawString(text, item.x, y - 12, CENTER, Balloon::COLOR_BLUE);
}

void PaintDisposalTime(Graphics& g, const SceneItem& item) {
    const String time = GetTimeTextUnit(Store::GetInstance().GetCollectTime(), true, 2, false, u' ');
    const ScopedFont font(g, 6);
    DrawFukidashiWindow(g, item.x, item.y - 20, g.StringWidth(time) - 5);
    g.DrawString(time, item.x, item.y - 29.5f, CENTER, Graphics::BLACK);
    g.DrawString(time, item.x, item.y - 30, CENTER, Opaque(255, 60, 60));
    const ScopedFont small(g, 4);
    g.DrawString("破棄まで", item.x, item.y - 35.5f, CENTER, Graphics::BLACK);
}

/// The middle of the technology's icon, without its rim.
void PaintTechnologyPortrait(Graphics& g, int x, int y, const TechnologyData& technology) {
    // Takes a centred square that is two pixels less than the icon's height. An icon 20 wide and
    // 16 high gives a side of 14, cut 3 pixels from its left and 1 from its top, then scaled to
    // the portrait's size.
    const Sprite icon = GetSprite(*App().resCom_->seb[RESCOM_ICON], technology.icon_);
    const int side = icon.H() - 2;
    g.DrawScaledImage(App().resCom_->GetImage(icon.TexId()), x, y, PORTRAIT_SIZE, PORTRAIT_SIZE,
                      icon.U() + (icon.W() - side) / 2, icon.V() + 1, side, side);
}

/// The round that the championship runs next; a result that is still to be booked counts as run.
int GetComingRound(const EntryData& series) {
    // With nextCircuit_ at 2 and a result waiting for this very series, the answer is 3. It can
    // equal the number of rounds, so the caller has to check it before using it as an index.
    const bool pending = SaveInt(SAVEI_RACE_RESULT) != -1 && SaveInt(SAVEI_OPEN_RACE) == series.id_;
    return series.nextCircuit_ + (pending ? 1 : 0);
}

// Work that is neither of these two kinds draws nothing. For tuning, the icon comes from the type
// of the part being worked on, and that type also shifts it vertically.
void PaintWorkIcon(Graphics& g, int x, int y, const Group& crew) {
    constexpr int WORK_WITH_OWN_ICON = 9;
    constexpr int OWN_ICON = 64;
    if (crew.mecWork_ == Group::MECWORK_TUNEPARTS) {
        const PartsTypeData& type = *App().partsTypeData_[App().partsData_[crew.mecParts_]->type_];
        App().resCom_->DrawSeb(g, x, y + type.offset_ + 2, RESCOM_ICON, type.icon_);
    } else if (crew.mecWork_ == WORK_WITH_OWN_ICON) {
        App().resCom_->DrawSeb(g, x + 1, y + 3, RESCOM_ICON, OWN_ICON);
    }
}

}  // namespace

void PaintTankGauge(Graphics& g, const SceneItem& item) {
    DrawTankGauge(g, item.x, item.y, GetFacilityOnCell(item.id));
}

void PaintGarbageCan(Graphics& g, const SceneItem& item) {
    App().resGame_->DrawSeb(g, item.x, item.y, RESGAME_GARBAGE_CAN, item.frame);
    // A store filled exactly to its maximum still counts as in order. Only above it does the can
    // get a balloon: the invitation to look inside while selected, otherwise the time left until
    // disposal.
    if (Store::GetInstance().GetTotal() <= Store::GetInstance().GetMax()) return;
    if (IsSelected(GameObject::TYPE_GARBAGE)) {
        PaintHighlight(g, item, RESGAME_GARBAGE_CAN);
        PaintLookInside(g, item);
    } else {
        PaintDisposalTime(g, item);
    }
}

void PaintTransporter(Graphics& g, const SceneItem& item) {
    App().resGame_->DrawSeb(g, item.x, item.y, RESGAME_TRANSPORTER, item.frame);
    if (IsSelected(GameObject::TYPE_TRANSPORTER)) PaintHighlight(g, item, RESGAME_TRANSPORTER);
}

void PaintBuildTime(Graphics& g, const SceneItem& item) {
    const WorkProgress work = GetSiteProgress(*GetFacilityOnCell(item.id));
    // A total of 0 means there is no work to measure, and no bar appears.
    if (work.total > 0) DrawBuildTime(g, item.x, item.y, work.elapsed, work.total, 1, TIME_BAR_WIDTH);
}

void PaintLaboTime(Graphics& g, const SceneItem& item) {
    // The cell comes from the record's chip, not from its id, so the chip must not be null for
    // this kind of record. The facility must also have a task.
    const LaboTask& task = *GetFacilityOnCell(PackCell(item.chip->GetXi(), item.chip->GetYi()))->laboTask_;
    DrawBuildTime(g, item.x + 35, item.y - 30, task.passageTime_, task.totalTime_, 0, TIME_BAR_WIDTH);

    const ScopedImageClip portrait(g, item.x, item.y - 37, PORTRAIT_SIZE, PORTRAIT_SIZE);
    // The trainee's index is the value in the first work task, so an empty list must be ruled out
    // before it is read. In that case the time bar stands without a portrait.
    if (task.type_ == LaboTask::TYPE_TRAINING && !task.workTask_.IsEmpty()) {
        Character& trainee = *App().characters_[task.workTask_[0][LaboTask::WORKTASK_VALUE]];
        DrawChara(g, item.x + 7, item.y - 23, RESBODY_BUSTUP, 2, trainee, 0, -1);
    } else if (task.type_ == LaboTask::TYPE_TECHNOLOGY) {
        PaintTechnologyPortrait(g, item.x, item.y - 37, *task.target_->Get<TechnologyData>());
    }
}

void PaintRaceCountdown(Graphics& g, const SceneItem& item) {
    constexpr int COLOR_SIGN_SHADOW = Opaque(245, 222, 214);
    App().resGame_->DrawSeb(g, item.x, item.y, RESGAME_RACE_QUEEN, item.frame);
    // Without an entered championship the value is -1, which must not reach the index on the next
    // line.
    if (SaveInt(SAVEI_ENTRY_GRANDPRIX) == -1) return;
    const EntryData& series = *App().entryData_[SaveInt(SAVEI_ENTRY_GRANDPRIX)];
    const int round = GetComingRound(series);
    const int rounds = series.circuits_.Length();
    // After the last round there is nothing to count down to. With 5 rounds, a coming round of 5
    // stops here, before GetCircuitParam is asked for a round that does not exist.
    if (round >= rounds) return;

    // The opening time is counted from the series' last race. Once it has passed, the difference
    // is held at 0, so the sign never shows a negative time.
    const int64_t start = series.lastRaceTime_ + series.GetCircuitParam(round)[EntryData::CIRCUIT_OPEN_TIME];
    const String time = GetTimeTextUnit(std::max<int64_t>(start - GetTimeMillis(), 0), true, 1, false, u' ');
    // The frame number also serves as an offset in pixels: in frame 1 the text sits one pixel
    // lower than in frame 0, in step with the sprite.
    const int top = item.y + item.frame - 50;
    const ScopedFont font(g, 8);
    g.SetColor(252, 72, 10);
    g.DrawTextShadow(round == rounds - 1 ? "最終戦まで" : "レースまで", item.x - 24, top, 42, COLOR_SIGN_SHADOW,
                     CENTER);
    g.DrawTextShadow(time, item.x - 20, top + 10, 34, COLOR_SIGN_SHADOW, CENTER);
}

void PaintWorkBar(Graphics& g, const SceneItem& item) {
    ResourceManager& art = *App().resGame_;
    art.DrawSeb(g, item.x, item.y, RESGAME_BAR_FRAME);
    // The id names no object here: it goes to DrawSeb beside the 1000 as a drawing argument, while
    // the sprite field selects the bar.
    DrawSeb(g, item.x, item.y, *art.seb[item.seb], art.img, item.frame, item.id, 1000);
}

void PaintWorkTime(Graphics& g, const SceneItem& item) {
    constexpr int WIDTH = 44;
    // The sprite field carries seconds and the formatter takes milliseconds. The value is widened
    // before the multiplication, since from 2,147,484 seconds on the product no longer fits an
    // int.
    const String time = GetTimeTextUnit(int64_t{item.seb} * 1000, true, 3, false, u' ');
    const ScopedFont font(g, 6);
    g.SetColor(Graphics::BLACK);
    g.DrawText(time, item.x - WIDTH / 2 + 0.5f, item.y + 0.5f, WIDTH, CENTER);
    g.SetColor(Graphics::WHITE);
    g.DrawText(time, item.x - WIDTH / 2, item.y, WIDTH, CENTER);
}

void PaintIcon(Graphics& g, const SceneItem& item) {
    // The ten thousands of the sprite field tell what the rest of it names.
    constexpr int KIND_STEP = 10'000;
    // The order matters, because these values are the quotients 0, 1 and 2 of the division below.
    enum Kind { ITEM, GENERAL, CREW_WORK };
    constexpr int GENERAL_ICON = 20;
    switch (item.seb / KIND_STEP) {
        case ITEM:
            // Item records hold ten times the item's index: 253 gives kind 0 and item 25, and the
            // last digit is dropped. Crew records keep the index in the remainder, so 20007 means
            // group 7.
            return DrawIcon(g, item.x, item.y, *App().itemData_[item.seb / 10], false, false);
        case GENERAL:
            return App().resCom_->DrawSeb(g, item.x + 1, item.y + 1, RESCOM_ICON, GENERAL_ICON);
        case CREW_WORK:
            return PaintWorkIcon(g, item.x, item.y, *App().groups_[item.seb % KIND_STEP]);
        default:
            return;
    }
}

void PaintEggs(Graphics& g, const SceneItem& item) {
    // The sprite field is the number of eggs. Below 1 the shortage balloon replaces the count;
    // from EGGMAX on, the icon and number move up two pixels to make room for the mark beneath
    // them.
    const int eggs = item.seb;
    if (eggs < 1) {
        Balloon balloon("不足", Graphics::RED);
        balloon.SetSpace(16, 0, 0, 0, MakeGrainShortagePainter());
        balloon.Draw(g, item.x, item.y);
        return;
    }
    const bool full = eggs >= HenParam::EGGMAX;
    const int x = item.x - 13;
    const int y = item.y - (full ? 27 : 25);
    App().resGame_->DrawSeb(g, item.x, item.y, RESGAME_EGG_FUKIDASHI);
    DrawIcon(g, x, y, *App().itemData_[ItemData::ID_EGGA0], false, false);
    DrawNumImage(g, RESCOM_NUM18, eggs, x + 16, y + 4, 0, 0);
    if (full) App().resCom_->DrawSebAnchor(g, item.x, item.y - 12, RESCOM_MINIMAX, 0, CENTER);
}

void PaintValueBalloon(Graphics& g, const SceneItem& item) {
    // Here the cell is in the sprite field, not in the id as for the gauges.
    const Building& facility = *GetFacilityOnCell(item.seb);
    const int change = facility.drawFukidashiArg_;
    int x = item.x;
    int y = item.y;
    const ScopedFrame local(g, x, y);
    Balloon balloon(facility.model_->effOmit_, Balloon::COLOR_BLUE);
    // The space grows by 8 for each digit, without counting the sign: a change of -120 has three
    // figures and gets 3 * 8 + 19 = 43.
    balloon.SetSpace(0, 8 * Util::GetNumFigures(std::abs(change)) + 19, 0, 0, MakeValueChangePainter(change));
    balloon.Draw(g, x, GetFukidashiY(y, item.frame, item.layer));
}

void PaintWinningCar(Graphics& g, const SceneItem& item) {
    DrawWinningCar(g, item.x, item.y, *App().chipModels_[item.seb], item.frame);
}

void PaintParkedCar(Graphics& g, const SceneItem& item) {
    // The record holds only the car's id, so a car that the garage search does not find is left
    // out.
    if (const Ref<Car> car = SearchGarage(item.id)) {
        DrawCar(g, item.x, item.y, PaintCar(car, item.seb, 0, 0, 0), 0, ALL_LAYERS);
    }
}

}  // namespace game::app
