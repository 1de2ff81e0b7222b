// The viewers of the developers' menu that change levels: a garage car's grade and level, a warehouse part's, and a
// crew member's level, each with the values that they move.
#include "framework/base/graph.h"
#include "framework/render/graphics.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/parts_data.h"
#include "game/core/store.h"
#include "game/devtools/debug_menu.h"
#include "game/devtools/debug_rows.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"

namespace game {
namespace {

// Changes a car, a part or a crew member in place and shows the values that move with it. For cars
// and parts, Enter collects the entries and resets the cursor, Update handles the keys for the
// line in select2_ (0 the entry, 1 the grade, 2 the level), and Draw prints the values with their
// latest gains. Both share reinforceIndex_, reinforceSpecks_ and frame_, so the matching Enter has
// to run first. It returns false for an empty list, and Update and Draw index the list without a
// test of their own.
constexpr int CYAN = Graphics::GetColorOfRGB(0, 255, 255);
constexpr int LEVEL_TOP = 200;
constexpr int GAIN_FRAMES = 40;
constexpr std::array CAR_SPECKS{CarData::SPECK_SPEED, CarData::SPECK_ACCEL, CarData::SPECK_CURVE,
                                CarData::SPECK_DURABILITY};
constexpr int PARTS_VALUES = 10;
constexpr int LEVEL_UP_POSE = 52;

// A limit is applied on the side being moved to: with a top of 200, a level of 250 goes to 249 on
// LEFT and to 200 on RIGHT.
void StepWithin(int& value, DebugKeys keys, int lowest, int highest) {
    if (keys.left) value = std::max(value - 1, lowest);
    if (keys.right) value = std::min(value + 1, highest);
}

/// A value row with the gain of the latest change, which shows for a while after it.
void DrawValue(DebugForm& form, Graphics& g, const String& name, int value, int gain, int y) {
    g.SetColor(Graphics::WHITE);
    g.DrawString(LT(name), 20, y);
    g.DrawString(Concat(value), 80, y, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
    // Gains show for frame_ 0 to 39. A loss is noted as a negative gain and is not printed.
    if (gain <= 0 || form.frame_ > GAIN_FRAMES - 1) return;
    g.SetColor(CYAN);
    g.DrawString(Concat("+", gain), 80 + Graph::Easing(-5, 5, 5, form.frame_, 80), y);
}

std::array<int, CAR_SPECKS.size()> CarValues(const Car& car) {
    std::array<int, CAR_SPECKS.size()> values{};
    for (size_t i = 0; i < CAR_SPECKS.size(); i++)
        values[i] = car.GetSpeck(CAR_SPECKS[i], true, true);
    return values;
}

// The length follows the part's own performance rows. The order is that of performance_, which
// DrawPartsReinforce walks with the same index.
std::vector<int> PartsValues(const Parts& parts) {
    std::vector<int> values;
    for (const Array<int>& row : parts.GetData()->performance_) {
        values.push_back(parts.GetPerformance(row[PartsData::PERELEM_ID]));
    }
    return values;
}

/// Cycles the chosen entry; a change forgets the gains.
void ChooseEntry(DebugForm& form, int count, DebugKeys keys) {
    const int before = form.reinforceIndex_;
    form.reinforceIndex_ = Cycle(form.reinforceIndex_, count, keys);
    // The gains belong to the entry that was left and would otherwise be shown beside the new
    // one's values.
    if (form.reinforceIndex_ != before) form.reinforceSpecks_.Fill(0);
}

template <class Values>
void NoteGains(DebugForm& form, const Values& before, const Values& after) {
    // The second test keeps to the slots there are: a part with 12 rows has its first ten gains
    // noted. before must be as long as after, which holds because both are read from the same
    // entry.
    for (size_t i = 0; i < after.size() && static_cast<int>(i) < form.reinforceSpecks_.Length(); i++) {
        form.reinforceSpecks_[static_cast<int>(i)] = after[i] - before[i];
    }
    // Starts the 40 frames over which DrawValue shows the gains.
    form.frame_ = 0;
}

}  // namespace

bool EnterCarReinforce(DebugForm& form) {
    // Built anew on entry, so it follows the garage. It refers to the garage's own cars, and the
    // changes are made on those.
    form.reinforceCarList_ = Vector<Ref<Car>>();
    for (const Ref<Car>& car : App().garage_)
        form.reinforceCarList_.Add(car);
    if (form.reinforceCarList_.Size() == 0) {
        form.ShowText("車がありません");
        return false;
    }
    form.reinforceIndex_ = form.select2_ = form.frame_ = 0;
    form.reinforceSpecks_ = Array<int>(static_cast<int>(CAR_SPECKS.size()));
    return true;
}

bool UpdateCarReinforce(DebugForm& form) {
    const DebugKeys keys = ReadDebugKeys();
    if (form.select2_ == 0) ChooseEntry(form, form.reinforceCarList_.Size(), keys);
    Car& car = *form.reinforceCarList_[form.reinforceIndex_];
    // Read after the entry is chosen and before the grade or level moves; taken earlier, a change
    // of car would count as a gain.
    const auto before = CarValues(car);
    if (form.select2_ == 1) StepWithin(car.grade_, keys, 0, car.GetData()->gradeMax_);
    if (form.select2_ == 2) StepWithin(car.level_, keys, 1, LEVEL_TOP);
    // A car's gains are noted when a value moved. A step at a limit changes nothing, so the last
    // gains and frame_ stay as they are.
    if (const auto after = CarValues(car); after != before) NoteGains(form, before, after);
    return true;
}

void DrawCarReinforce(DebugForm& form, Graphics& g) {
    FillGrey(g);
    const Ref<Car>& car = form.reinforceCarList_[form.reinforceIndex_];
    DrawSettingRow(form, g, 0, 10, "車", Concat(form.reinforceIndex_ + 1, "/", form.reinforceCarList_.Size()));
    g.DrawString(LT(car->name_), 150, 10);
    DrawSettingRow(form, g, 1, 30, "ｸﾞﾚｰﾄﾞ", Concat(car->grade_, "/", car->GetData()->GetGradeNum() - 1));
    DrawSettingRow(form, g, 2, 50, "ﾚﾍﾞﾙ", Concat(car->level_));
    const auto values = CarValues(*car);
    int y = 120;
    // y leaves the loop 20 below the last row: the four rows stand at 120 to 180, and the car is
    // drawn at y - 20 = 180.
    for (size_t i = 0; i < CAR_SPECKS.size(); i++, y += 20) {
        DrawValue(form, g, At(CarData::SPECKNAMES, CAR_SPECKS[i]), values[i],
                  form.reinforceSpecks_[static_cast<int>(i)], y);
    }
    PaintChara driver;
    if (form.driverList_.Length() > 0) driver = PaintChara(App().characters_[form.driverList_[0]], -1, -1, 0, -1);
    app::DrawCar(g, GameView::GetInstance().GetGameWidth() - 70, y - 20, PaintCar(car, 2, 0, 0, 0), driver, 0,
                 app::ALL_LAYERS);
}

bool EnterPartsReinforce(DebugForm& form) {
    form.reinforcePartsList_ = Vector<Ref<Parts>>();
    for (const Ref<DataPack>& pack : App().store_->stock_) {
        // The type is tested first because a pack in stock may hold something other than a part.
        if (pack->type_ == DataPack::TYPE_PARTS) form.reinforcePartsList_.Add(pack->Get<Parts>());
    }
    if (form.reinforcePartsList_.Size() == 0) {
        form.ShowText("パーツがありません");
        return false;
    }
    form.reinforceIndex_ = form.select2_ = form.frame_ = 0;
    form.reinforceSpecks_ = Array<int>(PARTS_VALUES);
    return true;
}

bool UpdatePartsReinforce(DebugForm& form) {
    const DebugKeys keys = ReadDebugKeys();
    if (form.select2_ == 0) ChooseEntry(form, form.reinforcePartsList_.Size(), keys);
    Parts& parts = *form.reinforcePartsList_[form.reinforceIndex_];
    const std::vector<int> before = PartsValues(parts);
    const int grade = parts.grade_;
    const int level = parts.level_;
    if (form.select2_ == 1) StepWithin(parts.grade_, keys, 0, parts.GetData()->gradeMax_);
    if (form.select2_ == 2) StepWithin(parts.level_, keys, 1, LEVEL_TOP);
    // A part notes its gains whenever its grade or level moved, even when no value did.
    if (parts.grade_ != grade || parts.level_ != level) NoteGains(form, before, PartsValues(parts));
    return true;
}

void DrawPartsReinforce(DebugForm& form, Graphics& g) {
    FillGrey(g);
    const Ref<Parts>& parts = form.reinforcePartsList_[form.reinforceIndex_];
    DrawSettingRow(form, g, 0, 10, "パーツ", Concat(form.reinforceIndex_ + 1, "/", form.reinforcePartsList_.Size()));
    g.DrawString(LT(parts->GetName()), 150, 10);
    DrawSettingRow(form, g, 1, 30, "ｸﾞﾚｰﾄﾞ", Concat(parts->grade_, "/", parts->GetData()->gradeMax_));
    DrawSettingRow(form, g, 2, 50, "ﾚﾍﾞﾙ", Concat(parts->level_));
    const std::vector<int> values = PartsValues(*parts);
    const Array<Array<int>>& rows = parts->GetData()->performance_;
    int y = 120;
    for (int i = 0; i < rows.Length(); i++, y += 20) {
        // A row past the ten slots shows its value with a gain of 0, which DrawValue leaves out.
        const int gain = i < form.reinforceSpecks_.Length() ? form.reinforceSpecks_[i] : 0;
        DrawValue(form, g, At(PartsData::PERNAMES, rows[i][PartsData::PERELEM_ID]), values[i], gain, y);
    }
    app::DrawParts(g, GameView::GetInstance().GetGameWidth() - 70, y - 20, parts, 100,
                   app::GetDrawParts(false, true, true, true, true), true, false);
}

// LEFT has no effect on the level line, so DrawCharaLevelUp asks for that row without a left
// arrow.
bool UpdateCharaLevelUp(DebugForm& form) {
    const DebugKeys keys = ReadDebugKeys();
    if (form.select2_ == 0) {
        form.lvupIndex_ = Cycle(form.lvupIndex_, form.lvupCharas_.Size(), keys);
    } else if (keys.right && form.lvupCharas_.Size() > 0) {  // Guards an empty list: no one to raise.
        Character& chara = *form.lvupCharas_[form.lvupIndex_];
        // The level is raised through LevelUp instead of being written, and not at the maximum: at
        // 10 of 10, RIGHT does nothing.
        if (chara.level_ < chara.GetLevelMax()) chara.LevelUp();
    }
    return true;
}

void DrawCharaLevelUp(DebugForm& form, Graphics& g) {
    FillGrey(g);
    if (form.lvupCharas_.Size() == 0) return;  // Guards an empty list, which has no one to show.
    Character& chara = *form.lvupCharas_[form.lvupIndex_];
    DrawSettingRow(form, g, 0, 10, "ｷｬﾗ", Concat(form.lvupIndex_ + 1, "/", form.lvupCharas_.Size()));
    g.DrawString(LT(chara.name_), 150, 10);
    DrawSettingRow(form, g, 1, 30, "ﾚﾍﾞﾙ", Concat(chara.level_, "/", chara.GetLevelMax()), false);
    for (int i = 0; i < static_cast<int>(Character::STATUSNAME.size()); i++) {
        const int y = 100 + 20 * i;
        g.SetColor(Graphics::WHITE);
        g.DrawString(LT(At(Character::STATUSNAME, i)), 20, y);
        g.DrawString(Concat(chara.GetStatus(i)), 80, y, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
    }
    // The pose stays the same while loopCounter_ picks the frame within it.
    app::DrawChara(g, GameView::GetInstance().GetGameWidth() - 70, 200, LEVEL_UP_POSE,
                   app::GetBodyFrame(LEVEL_UP_POSE, form.loopCounter_), chara, 0, -1);
}

}  // namespace game
