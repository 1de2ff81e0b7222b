/*
 * Runs a casket that hangs from a balloon over the track, flies to a car and hands over a random
 * item. `Update` advances the counters once a step, and `ChangeState` starts each phase by
 * resetting `frame_`. When the flight has lasted `length_` steps, `Deliver` moves on to the final
 * state by itself. `Draw` reads the same counters to choose and place the sprites, and changes
 * nothing.
 */
#include "game/race/casket_box.h"

#include "framework/base/fast_math.h"
#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/scene_list.h"
#include "game/core/data_pack.h"
#include "game/core/map_chip.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/race.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/race/race_car.h"
#include "game/screen/fukidashi.h"
#include "game/screen/race_form.h"
#include "game/staff/random_prizes.h"

namespace game {
namespace {

constexpr int UNSET = -1;
constexpr int DEPTH = MapChip::DEPTH_PER_PIXEL;
/// Just behind the sprite at the same depth.
constexpr int BEHIND = 50;
constexpr int FRAME_SHADOW = 0;
constexpr int FRAME_CASKET = 1;

void Insert(int type, int depth, int seb, int frame, int x, int y, int alpha = UNSET) {
    app::InsertGameObject(app::ZLIST_DYNAMIC, type, 0, depth, seb, frame, x, y, 0, UNSET, alpha);
}

// Fades from 200 on the ground to 0 at a height of 200.
int GetShadowAlpha(int height) {
    return Graph::Easing(200, 0, 200, height, 0);
}

// Draws below 50 give an egg, 50 to 74 cash, and the rest a seed.
int DrawContents() {
    const int draw = Util::Random(100);
    if (draw < 50) return ItemData::RANDOM_EGG;
    return draw < 75 ? ItemData::RANDOM_CASH : ItemData::RANDOM_SEED;
}

}  // namespace

// One bob takes 20 steps of 18 degrees, so `loop_` 5 is the top. `loop_` is not reset by a change
// of state, which keeps the motion even.
float CasketBox::GetH() const {
    constexpr int PERIOD = 20;
    const int bob = ToInt(2.5f * FastMath::Sin(static_cast<float>(loop_ % PERIOD * 360 / PERIOD)));
    return pos_.z_ + static_cast<float>(bob);
}

void CasketBox::ChangeState(int state) {
    state_ = state;
    frame_ = 0;
    if (state == STATE_DROP) {
        constexpr int MIN_STEPS = 7;
        constexpr int SPEED = 20;
        // Aims at where the car will be in 7 steps at its last speed. Only the duration comes from
        // this: a distance of 130 gives 130 / 20 + 7 = 12 + ... steps at most, since `DrawFlying`
        // follows the car itself.
        const Vec2 meeting = GetPosition(*car_) + Vec2(car_->oldVX_, car_->oldVY_) * MIN_STEPS;
        length_ = ToInt((meeting - Vec2(GetX(), GetY())).Length()) / SPEED + MIN_STEPS;
        begin_ = pos_;
        // Any value above 0 lets `Update` run the balloon's burst.
        leaveFrame_ = 1;
        app::PlaySe(RESSOUND_EXPLOSION);
    } else if (state == STATE_GET) {
        int& left = App().frmRace_->entry_->caskets_;
        // The entry's stock of caskets is used up on delivery, not on the tap, and stops at 0.
        left = std::max(left - 1, 0);
    }
}

void CasketBox::Update() {
    constexpr int BURST_STEPS = 40;
    frame_++;
    loop_++;
    if (leaveFrame_ > 0 && leaveFrame_ < BURST_STEPS) leaveFrame_++;
    // Runs once for each flight, because `Deliver` leaves `STATE_DROP`.
    if (state_ == STATE_DROP && frame_ >= length_) Deliver();
}

void CasketBox::Deliver() {
    constexpr int BALLOON_FRAMES = 60;
    car_->acquireCasketFrame_ = 1;
    ChangeState(STATE_GET);
    app::PlaySe(RESSOUND_CHARAN);
    const Ref<ItemData> item = app::MakeRandomItem(DrawContents(), 1, false)->Get<ItemData>();
    Store::GetInstance().Add(*item, 1);
    car_->SetFukidashi(app::FUKIDASHI_CASKET_GET, BALLOON_FRAMES, 0, item->id_);
}

void CasketBox::Draw() const {
    const int x = ToInt(GetX());
    const int y = ToInt(GetY());
    const int h = ToInt(GetH());
    if (state_ == STATE_NORMAL) return DrawHovering(x, y, h);

    // Each picture lasts two steps. `leaveFrame_` stops at 40, so `burst` goes no higher than 19.
    // The burst carries on into `STATE_GET` if the flight was short.
    const int burst = (leaveFrame_ - 1) / 2;
    if (burst < App().resCom_->seb[RESCOM_BOMB]->GetMaxFrame()) {
        Insert(app::GOBJTYPE_COM, y * DEPTH, RESCOM_BOMB, burst, x, y - h);
    }
    if (state_ == STATE_DROP) DrawFlying();
}

void CasketBox::DrawHovering(int x, int y, int h) const {
    constexpr int FRAME_BALLOON = 1;
    constexpr int BALLOON_FRAMES = 3;
    constexpr int FRAME_BACK = 4;
    // Depth follows the point on the ground, not the raised sprite, so the balloon sorts with what
    // stands at its y.
    const int depth = y * DEPTH + h;
    Insert(app::GOBJTYPE_RACE, (y - 10) * DEPTH, RESRACE_CASKET, FRAME_SHADOW, x, y, GetShadowAlpha(h));
    Insert(app::GOBJTYPE_RACE, depth, RESRACE_CASKET, FRAME_BALLOON + frame_ % BALLOON_FRAMES, x, y - h);
    Insert(app::GOBJTYPE_RACE, depth - BEHIND, RESRACE_CASKET, FRAME_BACK, x, y - h);
    app::InsertGameObject(app::ZLIST_DYNAMIC, app::GOBJTYPE_FUKIDASHI, UNSET, (y + 30) * DEPTH, RESCOM_FUKIDASHI,
                          app::FUKIDASHI_TOUCH, x, y - h - 10, 0, loop_, UNSET);
    Insert(app::GOBJTYPE_COM, depth - BEHIND, RESCOM_CASKET, FRAME_CASKET, x + CASKEY_X, y + CASKEY_Y - h - CASKEY_H);
}

void CasketBox::DrawFlying() const {
    constexpr float EDGING = 80;
    const auto ease = [this](float from, float to, float edging) {
        return ToInt(Graph::Easing(from, to, static_cast<float>(length_), static_cast<float>(frame_), edging));
    };
    // The target is the car's present position, so the casket arrives even if the car has turned
    // or braked since the tap.
    const int x = ease(begin_.x_, car_->x_, EDGING);
    const int y = ease(begin_.y_, car_->y_, EDGING);
    const int h = ease(begin_.z_, car_->GetH(), -EDGING);
    Insert(app::GOBJTYPE_COM, y * DEPTH + h - BEHIND, RESCOM_CASKET, FRAME_CASKET, x, y - h);
    Insert(app::GOBJTYPE_COM, (y - 10) * DEPTH + h, RESCOM_CASKET, FRAME_SHADOW, x, y, GetShadowAlpha(h));
}

}  // namespace game
