// The windows that announce something new, and those that hand over a gift; their look also serves the rank-up and
// the results of matches.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/config.h"
#include "framework/render/resource_manager.h"
#include "framework/text/text_metrics.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/calendar/racer_choice.h"
#include "game/cars/element_code.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/owner.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/training_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/event.h"
#include "game/core/resources/game.h"
#include "game/core/resources/resident.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/online/friend.h"
#include "game/online/game_friend.h"
#include "game/online/game_friend_manager.h"
#include "game/online/my_friend.h"
#include "game/online/online_team.h"
#include "game/online/team_name.h"
#include "game/screen/box_drawing.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/facility_drawing.h"
#include "game/screen/fukidashi.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/toast.h"
#include "game/shop/gift_windows.h"
#include "game/shop/owner_skill_scene.h"
#include "game/staff/economy.h"
#include "game/staff/training_poses.h"
#include "game/subwindow/get_item_kinds.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {

using namespace car_windows;

namespace {

/// The window may be closed from this drawn frame on.
constexpr int READY_FRAME = 17;
// The unrolling ends exactly when the window may close: 3 * 16 = 48 pixels on frame 16, then min(3
// * 17, 49) = 49 on frame 17, which is READY_FRAME. Changing this step, the height below or
// READY_FRAME alone breaks that match.
constexpr int TEXT_REVEAL = 3;
constexpr int TEXT_HEIGHT = 49;
constexpr int STORY_INK = app::Opaque(37, 35, 54);
/// The merchant who trades goods for medals.
constexpr int MERCHANT = 8;
/// A street band stands in for a person who brings a gift with one.
constexpr int CHINDON_BAND = 30;
/// In Hollin's race the rival is the dragon itself, which is shown instead of a person.
constexpr int HOLLIN_WYRM = 93;

/// Each piece of a facility gift gets level 1, not a level counting 0, 1, ... up piece by piece: level 0, or one past
/// the model's maximum, reads outside the model's level table once the piece is built, and fails.
constexpr int FACILITY_LEVEL = 1;

constexpr int DRIVE_EMBLEM_X = 108;
constexpr int DRIVE_EMBLEM_Y = 82;

// Without Config::DEBUG_CMD the test stops at its first operand and the key is not even looked up.
bool IsDeveloperKeyHeld() {
    return Config::DEBUG_CMD && Canvas::GetInstance().CheckKeyState(Canvas::KEY_6);
}

/// The steps that every window of this look takes before it hands anything over; true once it may close.
bool WaitForDecide(SubForm& form) {
    // Jumping to READY_FRAME passes the guard below, and the last line tests the same key, so
    // holding it closes the window within a single update.
    if (IsDeveloperKeyHeld()) form.frame_ = READY_FRAME;
    // This function only reads frame_. For the gift and news windows the drawing advances it, so a
    // press before the text is unrolled is ignored, and a window that is not being drawn does not
    // become ready.
    if (form.frame_ < READY_FRAME) return false;
    AdvanceNextMark();
    return IsDecidePressed() || IsDeveloperKeyHeld();
}

// The second value of the item's first script command is the index of its model. Callers test for
// CATEGORY_BUILD first, since another item's script need not exist or hold a model there.
Ref<ChipModel> GetFacilityModel(const ItemData& item) {
    return App().chipModels_[item.execsScript_[0][1]];
}

void LoadScene(SubForm& form) {
    LoadStage(form);
    form.jingle_ = RESSOUND_SUCCESS;
}

/// The text of the window, unrolled from the top by the drawn frames.
void DrawRevealedText(Graphics& g, const String& text, int frame, int anchor = MIDDLE) {
    // The paragraph is laid out in full on each frame and only the clip grows, 3 pixels a frame,
    // so lines do not shift while they appear. The clip ends 5 pixels below the 44-pixel text box.
    const ScopedClip reveal(g, 28, 146, 182, std::min(TEXT_REVEAL * frame, TEXT_HEIGHT));
    DrawParagraph(g, text, 28, 146, 182, 44, STORY_INK, anchor);
}

void DrawDecorations(SubForm& form, Graphics& g) {
    ResourceManager& stage = GetStage(form);
    // The loop counter keeps growing, so it is wrapped by the animation's own length before it
    // serves as a frame number.
    const int frames = stage.seb[RESSPECIAL_SEB_MINI_HAPPY]->GetMaxFrame();
    for (const int x : {60, 180}) {
        stage.DrawSeb(g, x, 136, RESSPECIAL_SEB_MINI_HAPPY, Mod(form.loopCounter_, frames));
    }
}

/// The place at which a facility model stands on the stage, by its size in cells.
void DrawFacilityModel(SubForm& form, Graphics& g, ChipModel& model, int baseY) {
    // h is positive and w negative for models larger than one cell. A 1x1 model lands on (90,
    // baseY). One 2 cells wide and 1 high has h = 0 and w = -1, which gives x = 90 + 15 = 105 and
    // y = baseY + 3, as 15 / 4 is truncated. A 2x2 model stays at x = 90 and moves down by 7.
    const int h = model.GetHeightNum() - 1;
    const int w = 1 - model.GetWidthNum();
    const Rect stage = GetStage(form).seb[RESSPECIAL_SEB_WINDOW]->GetBRect(0);
    // The window sprite is drawn at (120, 98), so the offsets 123 and 101 are that origin plus 3.
    // With 6 taken off each dimension, the clip leaves a 3-pixel border on every side, and a large
    // model cannot cover the frame.
    const ScopedClip inside(g, stage.X + 123, stage.Y + 101, stage.Width - 6, stage.Height - 6);
    app::DrawChipModel(g, model, 90 - (h + w) * 30 / 2, baseY - (w - h) * 15 / 4, false, model.frame_, false, true);
}

// ---- The announcement of something new ----

void TYPE_GETITEM_Init(SubForm& form) {
    // This reads list1_ without a test, so it does not suit TYPE_NEW_ENTRY, whose form has none.
    // For parts, list1_[1] is a packed value rather than a table index. It is unpacked once into
    // parts_, which the text, the picture and the handover then share.
    LoadScene(form);
    if (form.list1_[0] == GETITEM_PARTS) form.parts_ = app::UnpackElements(form.list1_[1])->Get<Parts>();
    if (form.list1_[0] == GETITEM_TRAINING) GetDefaultCarDriver(form.car_, form.chara_);
}

String GetCaption(const SubForm& form) {
    // The type has to be tested before list1_ is touched. For a facility, a nonzero arg1_ means
    // that the player has received it, while 0 means that it can now be built.
    if (form.type_ == TYPE_NEW_ENTRY) return "新しいレース";
    switch (form.list1_[0]) {
        case GETITEM_CAR:
            return "新しい車種";
        case GETITEM_DRIVE:
            return "新しい駆動方式";
        case GETITEM_PARTS:
            return "パーツの入手";
        case GETITEM_SPONSOR:
            return "新しいスポンサー";
        case GETITEM_FACILITY:
            return form.arg1_ != 0 ? "施設の入手" : "新しい施設";
        default:
            return "新しい訓練";
    }
}

/// The notice of a new race has no `list1_`: it names its entry.
String GetNewsText(const SubForm& form) {
    if (form.type_ == TYPE_NEW_ENTRY)
        return LT("新しいレース\n<co=3c64c8><0></co>へ\n参加可能になりました!!", form.entry_->GetName(false, -1));
    // Which table this value indexes depends on list1_[0]: cars, drives, sponsors, facility models
    // or, by default, trainings. Parts are the exception and use parts_ instead.
    const int value = form.list1_[1];
    switch (form.list1_[0]) {
        case GETITEM_CAR:
            return LT("新しい車種\n<co=3c64c8><0></co>が\n開発可能になりました!!", App().carData_[value]->GetName(0));
        case GETITEM_DRIVE:
            return LT("新しい駆動方式\n<co=3c64c8><0></co>が\n使用可能になりました!!", App().driveData_[value]->name_);
        case GETITEM_PARTS:
            // LT takes its arguments as one string separated by tabs: the type's name fills <0>
            // and the part's own name fills <1>.
            return LT("<0>ﾊﾟｰﾂ\n<co=3c64c8><1></co>を\n手に入れました!!",
                      Concat(form.parts_->GetPartsType()->name_, "\t", form.parts_->GetName()));
        case GETITEM_SPONSOR:
            return LT("新しいスポンサー\n<co=3c64c8><0></co>と\n知り合いました!!", App().sponsorData_[value]->name_);
        case GETITEM_FACILITY:
            return LT(form.arg1_ != 0 ? "施設\n<co=3c64c8><0></co>を\n手に入れました!!"
                                      : "新しい施設\n<co=3c64c8><0></co>が\n建築可能になりました!!",
                      App().chipModels_[value]->name_);
        default:
            return LT("新しい訓練\n<co=3c64c8><0></co>が\n実施可能になりました!!", App().trainingData_[value]->name_);
    }
}

// A character whose talk_ is -1 is drawn with the standing body pose, any other with the
// resident's talking animation. Despite the name it also draws the givers of gifts, through
// DrawGiver.
void DrawSponsorGuest(SubForm& form, Graphics& g, int x, int y, Character& chara) {
    if (chara.talk_ == -1) {
        app::DrawChara(g, x, y, RESBODY_STAND_L, app::GetBodyFrame(RESBODY_STAND_L, form.loopCounter_), chara, 0, -1);
    } else {
        app::DrawResident(g, x, y, RESRESIDENT_TALK, GetResidentFrame(RESRESIDENT_TALK, form.loopCounter_), chara);
    }
}

void DrawTraining(SubForm& form, Graphics& g) {
    const TrainingData& training = *App().trainingData_[form.list1_[1]];
    const int seb = training.GetSeb();
    // A training with no animation of its own reports -1. It is then pictured by the default car
    // with its driver, or by the owner alone when either of them is missing.
    if (seb == -1) {
        if (form.car_ && form.chara_) {
            const PaintCar car(form.car_, 3, 0, 0, 0);
            app::DrawCar(g, 120, 122, car, PaintChara(form.chara_, -1, -1, 0, -1), 0, app::ALL_LAYERS);
        } else {
            app::DrawOwner(g, 120, 122, RESBODY_O_HAPPY, 0, *App().owner_);
        }
        return;
    }
    if (!form.chara_) return;
    // dx and dy move the figure on the ground, while dz is subtracted from y and so lifts it.
    const auto [dx, dy, dz] = training.GetOffset();
    // The end poses that follow the exercise are not shown, and an exercise that does not repeat stays at its end.
    bool loop = true;
    // The lower bound of 1 keeps an empty animation from causing a wrap by zero or a last frame of
    // -1.
    const int frames = std::max(GetTainingMaxFrame(seb, loop), 1);
    // Steps count from 1. With a divisor of 4 and a loop counter of 10 the step is 10 / 4 + 1 = 3.
    // In a 3-frame animation that wraps to frame 0 if it repeats, and is held at frame 2 if it
    // does not.
    const int step = form.loopCounter_ / std::max(app::GetBodyFrameDivisor(seb), 1) + 1;
    const int frame = loop ? Mod(step, frames) : std::min(step, frames - 1);
    app::DrawChara(g, 120 + dx, 122 + dy - dz, seb, frame, *form.chara_, 0, -1);
}

void DrawNewThing(SubForm& form, Graphics& g) {
    const int value = form.list1_[1];
    switch (form.list1_[0]) {
        case GETITEM_CAR: {
            PaintCar car(App().carData_[value], SHOW_DIR, -1, -1, false, 0, 0, 0, 0);
            app::DrawCar(g, 120, 122, car.SetLoop(form.loopCounter_), 0, app::ALL_LAYERS);
            return;
        }
        case GETITEM_DRIVE:
            DrawGame(g, RESGAME_DRIVE_ICON, value, DRIVE_EMBLEM_X, DRIVE_EMBLEM_Y);
            return;
        case GETITEM_PARTS:
            app::DrawParts(g, 120, 117, form.parts_, 100, app::GetDrawParts(false, true, true, true, false), true,
                           false);
            return;
        case GETITEM_SPONSOR: {
            const SponsorData& sponsor = *App().sponsorData_[value];
            DrawSponsorGuest(form, g, 129, 123, *App().characters_[sponsor.character_]);
            DrawCom(g, RESCOM_ICON, sponsor.icon_, 103, 107);
            return;
        }
        case GETITEM_FACILITY:
            DrawFacilityModel(form, g, *App().chipModels_[value], 107);
            return;
        default:
            DrawTraining(form, g);
            return;
    }
}

void DrawNewRace(SubForm& form, Graphics& g) {
    const Ref<Image> chart = form.imgCircuits_ ? form.imgCircuits_[0][0] : nullptr;
    if (const std::optional<Rect> area = GetChartArea(*form.circuit_)) {
        // The scale is worked out in percent so that the chart fits 66 by 62 pixels and is never
        // shown above half size. An area of 200 by 100 gives 33, 62 and 50; the smallest wins, and
        // the chart becomes 66 by 33. The lower bound of 1 avoids a division by zero for a flat
        // area.
        const float fit = std::min({6600.0f / static_cast<float>(std::max(area->Width, 1)),
                                    6200.0f / static_cast<float>(std::max(area->Height, 1)), 50.0f});
        DrawChart(g, chart, *area, 120, 101, fit / 100.0f);
    }
    // The icon and its place name are centred together.
    const int width = static_cast<int>(app::GetCircuitIconWidth(g, form.entry_, *form.circuit_, true));
    const int height = app::GetSprite(*App().resCom_->seb[RESCOM_CIRCUIT_ICON], 0).H();
    app::DrawCircuitIcon(g, 120 - width / 2, 66 - height / 2, form.entry_, *form.circuit_, true);
    if (form.car_ && form.chara_) {
        const PaintCar car(form.car_, 1, 0, 0, 0);
        app::DrawCar(g, 120, 129, car, PaintChara(form.chara_, -1, -1, 0, -1), 0, app::ALL_LAYERS);
    }
}

}  // namespace

// Returns true while waiting. The parts and the race are granted only in the update that also pops
// the form, so they are not granted again on each frame.
bool TYPE_GETITEM_Update(SubForm& form) {
    if (!WaitForDecide(form)) return true;
    // The type test shields list1_, which a new race's form lacks. The other kinds are
    // announcements only, and nothing is handed over for them here.
    if (form.type_ == TYPE_GETITEM && form.list1_[0] == GETITEM_PARTS) Store::GetInstance().Add(form.parts_, true);
    if (form.type_ == TYPE_NEW_ENTRY) form.entry_->Find(false);
    return form.Pop();
}

void TYPE_GETITEM_Draw(SubForm& form, Graphics& g) {
    // Leaving early also skips the frame_ increment below, so the unrolling and the wait both
    // pause while another form lies on top.
    if (!app::IsTopForm(form)) return;
    app::DrawWindow(g, 200, 170, 0, LT(GetCaption(form)), 0, 0);
    app::DrawBox(g, 26, 54, 212, 199);
    ResourceManager& stage = GetStage(form);
    stage.DrawSeb(g, 29, 58, RESSPECIAL_SEB_BG);
    // Counted before the text is drawn, so the first drawing already uncovers 3 pixels instead of
    // none.
    form.frame_++;
    stage.DrawSeb(g, 120, 98, RESSPECIAL_SEB_WINDOW, 0);
    if (form.type_ == TYPE_NEW_ENTRY) {
        DrawNewRace(form, g);
    } else {
        DrawNewThing(form, g);
    }
    DrawDecorations(form, g);
    DrawRevealedText(g, GetNewsText(form), form.frame_);
    if (form.frame_ >= READY_FRAME) DrawNextMark(g, 203, 201);
    GameView::AddTouch(GameView::ID_KEYCLICK);
}

// ---- Gifts ----

int GetGiftCount(const DataPack& gift) {
    // The count is the first value of opt_. A pack with a null or empty opt_ counts as one piece,
    // but a stored 0 is returned as 0.
    return gift.opt_ && gift.opt_.Length() > 0 ? gift.opt_[0] : 1;
}

namespace {

/// What the tanks hold of a tank's good; none for any other item.
std::optional<int> GetTankContent(int itemId) {
    switch (itemId) {
        case ItemData::ID_FUEL:
            return app::GetFuel();
        case ItemData::ID_NITRO:
            return app::GetNitro();
        case ItemData::ID_GRAIN:
            return app::GetGrain();
        default:
            return std::nullopt;
    }
}

}  // namespace

// The amount that fitted is measured, not predicted: the tank is read before and after `pour`, and
// the difference is what went in. If fuel rises from 90 to 100 for an amount of 30, the toast
// reports 20 left over. `pour` runs for every item, but only tank goods are checked afterwards.
void PourIntoTanks(const ItemData& good, int amount, const std::function<void()>& pour) {
    const std::optional<int> before = GetTankContent(good.id_);
    pour();
    if (!before || amount < 1) return;
    // The amount is widened first, so that the outer subtraction is done in 64 bits.
    const int64_t left = int64_t{amount} - (*GetTankContent(good.id_) - *before);
    if (left < 1) return;
    Toast::Add(LT("<0><1>はタンクに入りきりませんでした", Concat(good.name_, "\t", good.GetNumText(left))));
}

// Each call grants the gift again, so it must run once per gift; TYPE_GIFT_Update does so just
// before it pops the form. The pack's type is settled first and the item's category after it. A
// pack that is neither parts nor a car kit and holds no item grants nothing.
void HandOver(const DataPack& gift) {
    const int count = GetGiftCount(gift);
    if (gift.type_ == DataPack::TYPE_PARTS) {
        // The count is ignored here, as it is for car kits and research items: one pack makes one
        // handover.
        Store::GetInstance().Add(gift.Get<Parts>(), true);
        return;
    }
    if (gift.type_ == DataPack::TYPE_CARKIT) {
        Store::GetInstance().Add(gift.Get<CarKit>());
        return;
    }
    const Ref<ItemData> item = gift.Get<ItemData>();
    if (!item) return;
    if (item->category_ == ItemData::CATEGORY_RESEARCH) {
        item->Find(true);
    } else if (item->category_ == ItemData::CATEGORY_BUILD) {
        const Ref<ChipModel> model = GetFacilityModel(*item);
        // Stock is pushed piece by piece, so a count of 3 makes three separate entries, all at
        // FACILITY_LEVEL.
        for (int piece = 0; piece < count; piece++) {
            model->PushStock(FACILITY_LEVEL, 0, "");
        }
        // Only a facility still in the unfound state moves on. One in any other state keeps it, so
        // a repeated gift does not set its progress back.
        if (model->state_ == ChipModel::STATE_UNFINDED) model->ChangeState(ChipModel::STATE_FINDED);
    } else {
        PourIntoTanks(*item, count, [&] {
            // The script runs once whatever the count is, and only AddStock receives the count.
            // Both stay inside the callback so that PourIntoTanks measures what either of them
            // puts into a tank.
            if (item->execsScript_ && item->execsScript_.Length() > 0) app::ExecuteScript(item->execsScript_, true);
            item->AddStock(count);
        });
    }
}

namespace {

void TYPE_GIFT_Init(SubForm& form) {
    LoadScene(form);
    // These two types derive their giver here, and sponsor_ must already be set for the first. For
    // the other types chara_ keeps what the opener of the window put there, and it may be null.
    if (form.type_ == TYPE_SPONSOR_REWARDS) form.chara_ = App().characters_[form.sponsor_->character_];
    if (form.type_ == TYPE_MERROW_GIFT) form.chara_ = App().characters_[MERCHANT];
}

bool TYPE_GIFT_Update(SubForm& form) {
    if (!WaitForDecide(form)) return true;
    // The spoils of a match come as a list, any other gift as the single data_. When the one that
    // applies is null the window still closes and hands over nothing.
    if (form.type_ == TYPE_MATCH_GIFT) {
        if (form.packList_) {
            for (const Ref<DataPack>& prize : form.packList_) {
                HandOver(*prize);
            }
        }
    } else if (form.data_) {
        HandOver(*form.data_);
    }
    return form.Pop();
}

String GetGiftCaption(const SubForm& form) {
    switch (form.type_) {
        case TYPE_MERROW_GIFT:
            return "メロウ商会";
        case TYPE_RANKUP:
            return "ランクアップ!!";
        case TYPE_MATCHRACE_RESULT:
        case TYPE_RIVALRACE_RESULT:
            return "対戦結果";
        case TYPE_SPONSOR_REWARDS:
            return "報奨品の贈呈";
        case TYPE_MATCH_GIFT:
            return "戦利品";
        case TYPE_OWNER_SKILL:
            return form.skill_ ? form.skill_->name_ : "";
        default:
            return "贈り物";
    }
}

// A missing list becomes an empty vector, so callers can loop over the result and ask its size
// without a null test.
Vector<Ref<DataPack>> GetGifts(const SubForm& form) {
    if (form.type_ == TYPE_MATCH_GIFT) return form.packList_ ? form.packList_ : Vector<Ref<DataPack>>();
    Vector<Ref<DataPack>> gifts;
    if (form.data_) gifts.Add(form.data_);
    return gifts;
}

bool IsFacilityGift(const Ref<DataPack>& gift) {
    const Ref<ItemData> item = gift ? gift->Get<ItemData>() : nullptr;
    return item && item->category_ == ItemData::CATEGORY_BUILD;
}

// `x` is the point the gift is centred on, and each branch subtracts its own offset from it.
// Facilities get no icon, because DrawGiftScene draws the model of a facility held in data_.
void DrawGiftIcon(Graphics& g, const DataPack& gift, float x) {
    const Ref<ItemData> item = gift.Get<ItemData>();
    if (!item) {
        app::DrawIcon(g, x - 8, 106, const_cast<DataPack&>(gift), 0);
        return;
    }
    if (item->category_ == ItemData::CATEGORY_BUILD) return;
    if (item->id_ == ItemData::ID_FUEL || item->id_ == ItemData::ID_NITRO || item->id_ == ItemData::ID_GRAIN) {
        // Tank goods appear as a pile of three, two behind and one lower in front. The order of
        // the list matters, since the last one drawn overlaps the others. For x = 110 they stand
        // at 98.5, 107.5 and 103.
        for (const auto& [dx, y] : {std::pair{-11.5f, 105.0f}, {-2.5f, 105.0f}, {-7.0f, 109.0f}}) {
            app::DrawIcon(g, x + dx, y, *item, false, false);
        }
        return;
    }
    app::DrawIcon(g, x - 7, 107, *item, false, false);
}

void DrawGiftCount(Graphics& g, const DataPack& gift, float x, float y) {
    const int count = GetGiftCount(gift);
    if (count <= 1) return;
    const Ref<ItemData> item = gift.Get<ItemData>();
    // A pack without an item gets -1, matches none of the special cases and has its count drawn
    // with the prefix glyph. Money and tank goods show no number, and points and medals show one
    // without the prefix.
    const int id = item ? item->id_ : -1;
    if (id == ItemData::ID_MONEY || id == ItemData::ID_FUEL || id == ItemData::ID_NITRO || id == ItemData::ID_GRAIN)
        return;
    const bool plain = id == ItemData::ID_POINT || id == ItemData::ID_MEDAL;
    app::DrawNumImage(g, RESCOM_NUM18, plain ? "" : "<", count, "", x, y, 0, CENTER_BOTTOM);
}

int GetBalloon(const SubForm& form) {
    if (form.type_ == TYPE_MERROW_GIFT) return 29;
    return form.type_ == TYPE_MATCH_GIFT ? 55 : 28;
}

void DrawGiver(SubForm& form, Graphics& g, int x, int y) {
    Character& giver = *form.chara_;
    // This is tested before the ordinary drawing, as the band replaces the person entirely and
    // stands 10 pixels further right with a balloon of its own. chara_ must not be null;
    // DrawGiftScene checks that.
    if (giver.Check(Character::FLAG_CHINDON)) {
        app::DrawResident(g, x + 10, y, RESRESIDENT_TALK, GetResidentFrame(RESRESIDENT_TALK, form.loopCounter_),
                          *App().characters_[CHINDON_BAND]);
        app::DrawFukidashi(g, x + 10, y - 31, 59, 0, 1.0f);
        return;
    }
    DrawSponsorGuest(form, g, x, y, giver);
    app::DrawFukidashi(g, x, y - 31, GetBalloon(form), 0, 1.0f);
}

/// The owners of the friends' teams, who receive a share: the first six in a row, the others in a row in front.
void DrawFriendOwners(SubForm& form, Graphics& g) {
    constexpr int BACK_ROW = 6;
    constexpr int STEP_OUT = 17;
    int drawn = 0;
    for (const Ref<Friend>& person : MyFriend::GetInstance().friendList_) {
        const Ref<GameFriend> team = GameFriendManager::GetInstance().Get(person->GetId());
        // Guard against a crash: a friend whose team data has not come yet has no owner to draw (reading it would
        // follow a null owner), so it is passed over and takes no place in the rows.
        if (!team || !team->owner_) continue;
        const bool back = drawn < BACK_ROW;
        // Owners are placed in pairs, left then right, each pair 17 pixels further out. Numbers 0
        // and 1 stand at 72 and 168, numbers 2 and 3 at 55 and 185. Number 6 opens the front row
        // with pair 0 at x = 62. That row has no limit, and the clip set by DrawGiftPicture cuts
        // off those who stand too far out.
        const int pair = (back ? drawn : drawn - BACK_ROW) / 2;
        const bool left = drawn % 2 == 0;
        const int x = back ? (left ? 72 - STEP_OUT * pair : 168 + STEP_OUT * pair)
                           : (left ? 62 - STEP_OUT * pair : 178 + STEP_OUT * pair);
        app::DrawOwner(g, x, back ? 129 : 136, RESBODY_O_HAPPY, app::GetBodyFrame(RESBODY_O_HAPPY, form.loopCounter_),
                       *team->owner_);
        drawn++;
    }
}

void DrawGiftScene(SubForm& form, Graphics& g) {
    GetStage(form).DrawSeb(g, 120, 98, RESSPECIAL_SEB_WINDOW, 0);
    const Vector<Ref<DataPack>> gifts = GetGifts(form);
    int giverX = 129;
    int giverY = 123;
    // A facility fills the left of the stage, so its giver moves right and down to leave it
    // visible.
    if (form.data_ && IsFacilityGift(form.data_)) {
        DrawFacilityModel(form, g, *GetFacilityModel(*form.data_->Get<ItemData>()), 103);
        giverX = 167;
        giverY = 135;
    }
    const bool several = form.type_ == TYPE_MATCH_GIFT && gifts.Size() >= 2;
    // Set after the facility case, so for several spoils this x wins over the one above.
    if (several) giverX = 144;
    if (form.chara_) DrawGiver(form, g, giverX, giverY);
    for (int i = 0; i < gifts.Size(); i++) {
        // A lone gift sits at 110. Of several, the first is at 122, the second at 100 and all
        // later ones at 110, where they cover one another from the fourth on. Gifts are drawn
        // after the giver and so lie in front.
        const float x = !several ? 110.0f : i == 0 ? 122.0f : i == 1 ? 100.0f : 110.0f;
        DrawGiftIcon(g, *gifts[i], x);
        DrawGiftCount(g, *gifts[i], x, 104);
    }
    if (form.type_ == TYPE_FRIEND_GIFT) DrawFriendOwners(form, g);
}

void DrawRankUpScene(SubForm& form, Graphics& g) {
    // The picture alternates every four counts: 0 to 3 give frame 0, 4 to 7 give frame 1.
    DrawGame(g, RESGAME_MEDAL_BLINK, form.loopCounter_ / 4 % 2, 40, 118);
    // Mode 0 celebrates the new rank with the team, and any other mode shows the fuel that comes
    // as a present. DrawRankUpText branches on the same field, which keeps picture and text in
    // step.
    if (form.mode_ == 0) {
        for (int i = 0; form.list1_ && i < form.list1_.Length(); i++) {
            Character& member = *App().characters_[form.list1_[i]];
            // Members stand in pairs around the owner: indexes 0 and 1 at 95 and 145, 2 and 3 at
            // 70 and 170. The owner is drawn after them and so stands in front.
            const int offset = 25 + 25 * (i / 2);
            const int x = i % 2 == 0 ? 120 - offset : 120 + offset;
            const int seb = member.Check(Character::FLAG_MECHANIC) ? RESBODY_W_HAPPY : RESBODY_HAPPY;
            app::DrawChara(g, x, 128, seb, app::GetBodyFrame(seb, form.loopCounter_), member, 0, -1);
        }
        app::DrawOwner(g, 120, 130, RESBODY_O_HAPPY, app::GetBodyFrame(RESBODY_O_HAPPY, form.loopCounter_),
                       *App().owner_);
        app::DrawFukidashi(g, 120, 96, 0, form.loopCounter_, 1.0f);
        return;
    }
    app::DrawOwner(g, 90, 130, RESBODY_O_HAPPY, app::GetBodyFrame(RESBODY_O_HAPPY, form.loopCounter_), *App().owner_);
    app::DrawResident(g, 150, 130, RESRESIDENT_TALK, GetResidentFrame(RESRESIDENT_TALK, form.loopCounter_),
                      *App().characters_[App().charaNationalPresident_]);
    app::DrawFukidashi(g, 150, 99, 28, form.loopCounter_, 1.0f);
    const ItemData& fuel = *App().itemData_[ItemData::ID_FUEL];
    for (const auto& [x, y] : {std::pair{107.5f, 116.0f}, {116.5f, 116.0f}, {112.0f, 120.0f}}) {
        app::DrawIcon(g, x, y, const_cast<ItemData&>(fuel), false, false);
    }
}

bool IsWin(const SubForm& form) {
    // This holds for match results only. In other windows value1_ has another meaning, such as the
    // rank in TYPE_RANKUP or the friends' share in TYPE_FRIEND_GIFT.
    return form.value1_ == 1;
}

String GetOpponentName(const SubForm& form) {
    if (form.type_ == TYPE_MATCHRACE_RESULT) return form.onlineTeam_ ? form.onlineTeam_->name_ : "";
    return form.chara_ ? form.chara_->name_ : "";
}

void DrawNamePlates(SubForm& form, Graphics& g) {
    ResourceManager& stage = GetStage(form);
    {
        // Each bar has its own block so that the first zoom is undone before the second starts.
        // The zoom carries the position, which is why the bar itself is drawn at (0, 0).
        const ScopedZoom left(g, 26, 55, 0.5f);
        stage.DrawSebAnchor(g, 0, 0, RESBATTLE_NAMEBAR, 0, Graphics::ANCHOR_LEFT);
    }
    {
        const ScopedZoom right(g, 211, 55, 0.5f);
        stage.DrawSebAnchor(g, 0, 0, RESBATTLE_NAMEBAR, 0, Graphics::ANCHOR_RIGHT);
    }
    const ScopedFont small(g, 10);
    g.SetColor(app::Opaque(100, 255, 255));
    g.DrawTextShadow(app::GetTeamName(), 26, 60, 76, Graphics::BLACK, Graphics::ANCHOR_TOP_LEFT);
    g.SetColor(app::Opaque(255, 100, 200));
    g.DrawTextShadow(GetOpponentName(form), 135, 60, 76, Graphics::BLACK, Graphics::ANCHOR_TOP_LEFT);
}

void DrawMatchScene(SubForm& form, Graphics& g) {
    const bool win = IsWin(form);
    const int mine = win ? RESBODY_O_HAPPY : RESBODY_O_SAD;
    app::DrawOwner(g, 60, 136, mine, app::GetBodyFrame(mine, form.loopCounter_), *App().owner_);
    // The opponent's mood is the reverse of the owner's. If the other team has no owner loaded, or
    // the rival has no character, that side of the scene stays empty.
    if (form.type_ == TYPE_MATCHRACE_RESULT && form.onlineTeam_ && form.onlineTeam_->owner_) {
        const int theirs = win ? RESBODY_O_SAD : RESBODY_O_HAPPY;
        app::DrawOwner(g, 180, 136, theirs, app::GetBodyFrame(theirs, form.loopCounter_), *form.onlineTeam_->owner_);
    } else if (form.type_ == TYPE_RIVALRACE_RESULT && form.entry_ && form.entry_->id_ == EntryData::ID_HOLLIN) {
        DrawBody(g, App().carData_[HOLLIN_WYRM], -1, -1, nullptr, 180, 129);
    } else if (form.type_ == TYPE_RIVALRACE_RESULT && form.chara_) {
        // A beaten rival takes the pose whose number follows RESBODY_HAPPY, so this depends on the
        // order of the body resources.
        const int pose = win ? RESBODY_HAPPY + 1 : RESBODY_HAPPY;
        app::DrawChara(g, 180, 136, pose, app::GetBodyFrame(pose, form.loopCounter_), *form.chara_, 0, -1);
    }
    app::DrawFukidashi(g, 60, win ? 101 : 106, win ? 0 : 41, form.loopCounter_, 1.0f);
    const ScopedZoom half(g, 118, 104, 0.5f);
    // value1_ is used directly as the frame of the result sprite, so it has to be a valid frame as
    // well as the win flag.
    GetStage(form).DrawSeb(g, 0, 0, RESBATTLE_RESULT, form.value1_);
}

void DrawSponsorScene(SubForm& form, Graphics& g) {
    app::DrawResident(g, 145, 132, RESRESIDENT_TALK, GetResidentFrame(RESRESIDENT_TALK, form.loopCounter_),
                      *form.chara_);
    app::DrawFukidashi(g, 145, 101, 28, form.frame_, 1.0f);
    app::DrawOwner(g, 95, 132, RESBODY_O_HAPPY, app::GetBodyFrame(RESBODY_O_HAPPY, form.loopCounter_), *App().owner_);
    DrawGame(g, RESGAME_MEDAL_BLINK, form.loopCounter_ / 4 % 2, 70, 132);
    // Both the gift and the giver are read without a null test, so a sponsor's window must be
    // opened with data_ set; chara_ comes from TYPE_GIFT_Init.
    DataPack& gift = *form.data_;
    if (gift.type_ == DataPack::TYPE_ITEM_DATA) {
        app::DrawIcon(g, 113, 116, *gift.Get<ItemData>(), false, false);
    } else {
        app::DrawIcon(g, 112, 115, gift, 0);
    }
    const Ref<ItemData> item = gift.Get<ItemData>();
    if (GetGiftCount(gift) > 1 && !(item && item->id_ == ItemData::ID_MONEY))
        app::DrawNumImage(g, RESCOM_NUM18, "<", GetGiftCount(gift), "", 120, 113, 0, CENTER_BOTTOM);
}

/// The spoils' list writes another thing's count as it stands; the gift phrase with thousands separators.
String GetCountText(const DataPack& gift, bool spoils) {
    const int count = GetGiftCount(gift);
    // In the gift phrase, counts below 5 give an empty string. For a pack without an item, 3 gives
    // nothing there but "3個" among the spoils, and 1200 gives "1,200個" there but "1200個" among the
    // spoils.
    if (!spoils && count < 5) return "";
    const Ref<ItemData> item = gift.Get<ItemData>();
    if (item) return item->GetNumText(count);
    return LT("<0>個", spoils ? String::Of(count) : Comma(count));
}

String GetGiftText(const SubForm& form) {
    const DataPack& gift = *form.data_;
    const String name = gift.GetName();
    const String count = GetCountText(gift, false);
    const bool counted = GetGiftCount(gift) > 1;
    String phrase;
    // With no name to show, the count stands alone. Otherwise the particle follows the verb of the
    // sentence below: が for the sponsor's passive "was presented", を for "received" and
    // "exchanged".
    if (name.IsNullOrEmpty()) {
        phrase = "<co=3c64c8><1></co>";
    } else if (form.type_ == TYPE_SPONSOR_REWARDS) {
        phrase = counted ? "<co=3c64c8><0></co>が<co=3c64c8><1></co>" : "<co=3c64c8><0></co>が";
    } else {
        phrase = counted ? "<co=3c64c8><0></co>を<co=3c64c8><1></co>" : "<co=3c64c8><0></co>を";
    }
    // The text is filled in two passes. The name and count go into the phrase first, and the
    // finished phrase then becomes a single argument of the sentence.
    const String filled = LT(phrase, Concat(name, "\t", count));
    if (form.type_ == TYPE_SPONSOR_REWARDS)
        return LT("<0>から\n<1>\n贈呈されました!!", Concat(form.sponsor_->name_, "\t", filled));
    // Tested before chara_, because TYPE_GIFT_Init sets the merchant as chara_ and the sentence
    // below would otherwise name him as the giver. A giver with id 0 is left unnamed.
    if (form.type_ == TYPE_MERROW_GIFT) return LT("GPメダルと\n<0>\n交換しました!!", filled);
    if (form.chara_ && form.chara_->id_ != 0)
        return LT("<0>さんから\n<1>\n貰いました!!", Concat(form.chara_->GetOrganization(), "\t", filled));
    return LT("<0>\n貰いました!!", filled);
}

}  // namespace

// Each prize takes one line and the closing words follow on their own. An empty list yields only
// the closing words.
String GetSpoilsText(const SubForm& form) {
    String text;
    for (const Ref<DataPack>& prize : GetGifts(form)) {
        text = Concat(
            text,
            LT("<co=3c64c8><0></co> <co=3c64c8><1></co>", Concat(prize->GetName(), "\t", GetCountText(*prize, true))),
            "\n");
    }
    return Concat(text, LT("を獲得しました!!"));
}

namespace {

void DrawRankUpText(SubForm& form, Graphics& g) {
    if (form.mode_ != 0) {
        const ItemData& fuel = *App().itemData_[ItemData::ID_FUEL];
        const String staff = App().characters_[App().charaNationalStaff_]->GetOrganization();
        DrawRevealedText(g,
                         LT("<0>から\n<co=3c64c8><1></co> <co=3c64c8><2></co>が\n贈られて来ました!!",
                            Concat(staff, "\t", fuel.name_, "\t", fuel.GetNumText(form.value3_))),
                         form.frame_);
        return;
    }
    DrawRevealedText(g, LT("ﾁｰﾑのﾗﾝｸが上がりました!!"), form.frame_, CENTER);
    // The row reads from left to right: value1_ ends at x = 110, three arrows follow, and value2_
    // starts at 152, showing the change from the old rank to the new one.
    DrawCom(g, RESCOM_TEAM_RANK, 0, 60, 170);
    app::DrawNumImage(g, RESCOM_NUM_RANK, form.value1_, 110, 169, 0, RIGHT);
    for (const int x : {120, 128, 136}) {
        DrawCom(g, RESCOM_SCROLL_ARROW, 1, x, 174);
    }
    app::DrawNumImage(g, RESCOM_NUM_RANK, form.value2_, 152, 169, 0, 0);
}

void DrawMatchText(SubForm& form, Graphics& g) {
    const String text = IsWin(form) ? "<co=3c64c8><0></co>に\n勝利しました!!" : "<co=3c64c8><0></co>に\n敗北しました…";
    DrawRevealedText(g, LT(text, GetOpponentName(form)), form.frame_, CENTER);
    if (form.type_ != TYPE_MATCHRACE_RESULT) return;
    DrawCom(g, RESCOM_LEAGUE_SCORE, 0, 117, 180, RIGHT);
    // The sign is shown by the choice of digit set and not by a minus: -12 is drawn as 12 in
    // RESCOM_NUM19, and zero counts as positive.
    app::DrawNumImage(g, form.value2_ >= 0 ? RESCOM_NUM18 : RESCOM_NUM19, ";", std::abs(form.value2_), "", 120, 181, 0,
                      0);
}

void DrawGiftText(SubForm& form, Graphics& g) {
    // The object lives until the function returns, so its setting covers every text drawn below.
    const text_metrics::NoReduction plain;
    switch (form.type_) {
        case TYPE_RANKUP:
            DrawRankUpText(form, g);
            return;
        case TYPE_MATCHRACE_RESULT:
        case TYPE_RIVALRACE_RESULT:
            DrawMatchText(form, g);
            return;
        case TYPE_MATCH_GIFT:
            DrawRevealedText(g, GetSpoilsText(form), form.frame_);
            return;
        case TYPE_OWNER_SKILL:
            DrawRevealedText(g, form.text_, form.frame_);
            return;
        case TYPE_FRIEND_GIFT:
            // `true` asks for the count in full, so that even a gift of fewer than 5 medals is
            // stated. The friends' share comes from value1_, separately from the count in data_.
            DrawRevealedText(
                g,
                LT("<co=3c64c8><0></co>を<co=3c64c8><1></co>貰いました!!\nﾌﾚﾝﾄﾞにも<2>贈られます",
                   Concat(App().itemData_[ItemData::ID_MEDAL]->name_, "\t", GetCountText(*form.data_, true), "\t",
                          App().itemData_[ItemData::ID_MEDAL]->GetNumText(form.value1_))),
                form.frame_);
            return;
        default:
            DrawRevealedText(g, GetGiftText(form), form.frame_);
            return;
    }
}

void DrawGiftPicture(SubForm& form, Graphics& g) {
    // The clip confines the scene to the picture area and ends with this function, so the text
    // drawn next is not cut by it.
    const ScopedClip picture(g, 30, 59, 177, 78);
    // The skill's own update counts its frames.
    if (form.type_ != TYPE_OWNER_SKILL) form.frame_++;
    switch (form.type_) {
        case TYPE_OWNER_SKILL:
            DrawOwnerSkillScene(form, g);
            return;
        case TYPE_RANKUP:
            DrawRankUpScene(form, g);
            return;
        case TYPE_MATCHRACE_RESULT:
        case TYPE_RIVALRACE_RESULT:
            DrawMatchScene(form, g);
            return;
        case TYPE_SPONSOR_REWARDS:
            DrawSponsorScene(form, g);
            return;
        default:
            DrawGiftScene(form, g);
            return;
    }
}

}  // namespace

void TYPE_GIFT_Draw(SubForm& form, Graphics& g) {
    if (!app::IsTopForm(form)) return;
    app::DrawWindow(g, 200, 170, 0, LT(GetGiftCaption(form)), 0, 0);
    app::DrawBox(g, 25, 54, 212, 199);
    GetStage(form).DrawSeb(g, 29, 58, RESSPECIAL_SEB_BG);
    if (form.type_ == TYPE_MATCHRACE_RESULT || form.type_ == TYPE_RIVALRACE_RESULT) DrawNamePlates(form, g);
    // The picture comes before the text because it advances frame_, which the unrolling and the
    // ready test below then read.
    DrawGiftPicture(form, g);
    DrawGiftText(form, g);
    // An owner's skill signals its end with switch1_, since its frames are counted elsewhere and
    // READY_FRAME does not apply to it.
    const bool ready = form.type_ == TYPE_OWNER_SKILL ? form.switch1_ : form.frame_ >= READY_FRAME;
    if (ready) DrawNextMark(g, 203, 201);
    GameView::AddTouch(GameView::ID_DLGCMD);
}

// A type must be in these lists to get TYPE_GIFT_Init, which is private to this namespace block.
// TYPE_NEW_ENTRY, TYPE_RANKUP, TYPE_OWNER_SKILL and the two results have branches in the functions
// above but are not registered here.
void RegisterGiftWindows(WindowRegistry& windows) {
    windows.AddTraits(
        {TYPE_GETITEM, TYPE_GIFT, TYPE_MERROW_GIFT, TYPE_SPONSOR_REWARDS, TYPE_MATCH_GIFT, TYPE_FRIEND_GIFT},
        {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_GETITEM, {.init = TYPE_GETITEM_Init, .draw = TYPE_GETITEM_Draw, .update = TYPE_GETITEM_Update});
    windows.Add({TYPE_GIFT, TYPE_MERROW_GIFT, TYPE_SPONSOR_REWARDS, TYPE_MATCH_GIFT, TYPE_FRIEND_GIFT},
                {.init = TYPE_GIFT_Init, .draw = TYPE_GIFT_Draw, .update = TYPE_GIFT_Update});
}

}  // namespace game
