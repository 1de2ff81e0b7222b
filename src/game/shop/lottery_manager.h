// LotteryManager: the scene and the draw of the lottery window: ropes, falling prize boxes, particles and the cards.
#pragma once

#include <array>

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class CarKit;
class DataPack;
class LotData;
class PartsData;

/// One rope of the row, or one prize box.
class LotObject : public Object {
public:
    static constexpr int TYPE_ROPE = 0;
    static constexpr int TYPE_GIFT = 1;

    // The states of a box.
    static constexpr int MODE_WAIT = 0;
    static constexpr int MODE_FALL = 1;
    static constexpr int MODE_OPEN = 2;
    static constexpr int MODE_OPENED = 3;
    /// Opening with a fanfare, for a first kit or facility.
    static constexpr int MODE_FANFARE = 5;

    /// A rope looks cut from this many frames after the cut.
    static constexpr int ROPE_CUT_FRAME = 6;

    LotObject(int type, int mode, float x, float y, float h) : type_(type), mode_(mode), x_(x), y_(y), h_(h) {}

    /// Starts the opening: with a fanfare for a first kit or facility.
    void Open();
    bool IsCut() const { return frame_ > 0; }

    int type_;
    int mode_;
    /// A rope's offset within the row; a box's centre x and its row offset.
    float x_;
    float y_;
    /// Height above the floor, in pixels.
    float h_;
    /// Pixels per step; only `vh_` moves anything.
    float vx_ = 0;
    float vy_ = 0;
    float vh_ = 0;
    /// Steps in the state; of a rope, 0 while whole and then the steps since the cut.
    int frame_ = 0;
    int seb_ = 0;
    bool shine_ = false;
    /// The prize is the team's first of its kind.
    bool acquire_ = false;
    bool droped_ = false;
    int premium_ = 0;
    Ref<DataPack> data_;
};

/// The state of the lottery window's scene. The window makes it when it opens. It keeps no `apdat_`: the game state is
/// asked of `App()` where needed.
class LotteryManager : public Object {
public:
    // The steps of the lottery window.
    static constexpr int MODE_FADE_IN = 0;
    static constexpr int MODE_SELECT_CATEGORY = 1;
    static constexpr int MODE_SELECT_COUNT = 2;
    static constexpr int MODE_START = 3;
    static constexpr int MODE_RUN = 4;
    static constexpr int MODE_DECIDE = 5;
    static constexpr int MODE_FINISH = 6;
    static constexpr int MODE_CLOSE = 7;

    // A cell of the list of draw counts.
    static constexpr int COUNT_WIDTH = 79;
    static constexpr int COUNT_HEIGHT = 71;

    static constexpr int ROPES = 15;
    static constexpr int ROPE_PITCH = 13;

    // The kinds of particle, and the fields of one.
    static constexpr int EFFECT_DUST = 0;
    static constexpr int EFFECT_GLINT = 1;
    static constexpr int EFFECT_KIND = 0;
    static constexpr int EFFECT_AGE = 1;
    static constexpr int EFFECT_X = 2;
    static constexpr int EFFECT_Y = 3;
    static constexpr int EFFECT_HEIGHT = 4;
    static constexpr int EFFECT_VX = 5;
    static constexpr int EFFECT_VY = 6;
    static constexpr int EFFECT_VH = 7;
    static constexpr int EFFECT_LIFE = 10;

    /// A candidate of a draw, with its value level from 0 to 10 and its rarity.
    struct LotPrize {
        Ref<DataPack> Data;
        int Value = 0;
        int Rare = 0;
    };

    LotteryManager();

    void Dispose() {}

    /// One prize of `kind` for a rope of `premium` level; `free` is whether the draw is the free one. Not stored.
    /// Throws when the tables give the kind nothing to draw.
    static Ref<DataPack> MakeLotteryItem(const LotData& kind, int premium, bool free);

    /// Draws the card of a category centred on (x, y), and returns its left, top, width and height by value in place
    /// of a shared `DrawCategory_Result`.
    std::array<int, 4> DrawCategory(Graphics& g, int x, int y, const LotData& category, int jump, bool dark, bool focus,
                                    bool select);

    /// A new row of whole ropes.
    void ResetRopes();
    /// One step of the box at `index` of the batch on show, of a draw of `kind`.
    void StepBox(LotObject& box, int index, const LotData& kind);
    /// Whether every box of the batch has opened.
    bool IsBatchOpened() const;
    /// Moves the particles on, and removes the old ones.
    void AgeEffects();

    Vector<Ref<LotObject>> lotRopes_;
    /// The card of each category, in the order shown.
    Array<Ref<LotData>> categories_;
    /// The kinds of the chosen category.
    Array<Ref<LotData>> lotteries_;
    int category_ = 0;
    /// Counts the frames in which the cards are drawn, which animate them.
    int scroll_ = 0;
    /// A rope for each prize of the draw, all different.
    Array<int> scissors_;
    int scissorFrame_ = 0;
    Vector<Ref<LotObject>> boxes_;
    /// Batches still to be shown, first in first out.
    Vector<Vector<Ref<LotObject>>> boxBuffer_;
    Vector<Array<int>> effects_;
    Ref<PartsData> sampleParts_;
    Ref<CarKit> sampleCar_;
    Ref<CarKit> samplePremiumCar_;
    /// The limited lotteries on show, and the one on the flier.
    Vector<Ref<DataPack>> limitedLotteries_;
    Ref<DataPack> limitedLottery_;

private:
    void ChooseFeaturedLottery();
    void Bounce(LotObject& box, int index);
};

/// Seeds glints at random along a rope `height` long whose top is at (x, y), away from the glints already there.
// The caller hands over the list to seed (the lottery's particles or the flier's ropes) in place of a flag that picks
// one.
void AddShineRopeEffect(const Vector<Array<int>>& glints, int x, int y, int height);

namespace app {

/// Whether the Friday treasure draw is on today.
bool IsGoldenLotteryDay();

/// The sprite of a box for a kind of lottery: the capsule, or the car box.
int GetLotteryBoxSeb(const LotData& kind);

}  // namespace app

}  // namespace game
