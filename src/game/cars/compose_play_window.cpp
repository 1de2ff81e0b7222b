// The composition itself: the materials in `packList_` fly into `parts_`, or else `car_`, which gains their experience.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/text/text_layout.h"
#include "game/cars/composition.h"
#include "game/cars/parts_info.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/my_config.h"
#include "game/core/parts.h"
#include "game/core/resources/event.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/core/util_geometry.h"
#include "game/screen/command_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/my_object.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

// The order is a contract: TYPE_COMPOSE_EXECUTE_Update uses the phase's number as the index into
// its PHASES array, so a phase added or moved here must be added or moved there too.
enum class Phase { Opening, Gathering, Merging, Outcome, Counting, Closing };

// The types of the moving objects, and the layers on which they are drawn.
constexpr int OBJECT_TARGET = 0;
constexpr int OBJECT_MATERIAL = 1;
constexpr int OBJECT_PLATE = 2;
constexpr int OBJECT_LEVEL_UP = 4;
constexpr int OBJECT_EFFECT = 5;
constexpr int LAYER_TARGET = 10;
constexpr int LAYER_MATERIAL = 20;
constexpr int LAYER_EFFECT = 25;
constexpr int LAYER_PLATE = 30;
constexpr int LAYER_LEVEL_UP = 35;

// The states of a material, and that of the target once it has gained.
constexpr int MATERIAL_HIDDEN = 0;
constexpr int MATERIAL_WAITING = 1;
constexpr int MATERIAL_FLYING = 2;
constexpr int TARGET_JUMPING = 1;

// The count at which a flying material reaches the target. DrawMaterial holds it still for two
// frames and then moves it for five, so 2 + 5 = 7 has to stay in step with the numbers there.
constexpr int STRIKE_COUNT = 7;
// A level-up sign is removed once its count passes this. DrawLevelUp ends its fade at exactly this
// count, so the sign is already invisible when it goes.
constexpr int LEVEL_UP_LIFE = 19;

/// From the target's feet to its middle.
constexpr int TARGET_MIDDLE = 16;

// What is shown is `start + gain`. `frames` stands still while `gain` is 0, so it can time the
// slide of the gain's text.
struct Figure {
    int start = 0;
    int gain = 0;
    int frames = 0;  ///< Since it first gained.
};

/// The window's own state, kept as its family's struct in place of the fields `mode_` (the phase), `value1_` (the
/// great success), `list1_` (the experience to hand out, its total and the level before), `qlist1_` (the figures),
/// `qlist3_` (the free places of the strikes), `text_` (the message) and `objMan_`; `MayClose` stands for `switch1_`.
struct Play {
    Phase phase = Phase::Opening;
    bool greatSuccess = false;
    int expTotal = 0;
    // Falls to 0 during Counting; the plate shows this number, not the total.
    int expLeft = 0;
    int levelBefore = 0;
    std::array<Figure, CarData::SPECK_END> figures{};  ///< By spec, or by performance.
    /// Where later materials may still strike: the four sides of the first, in pixels.
    std::vector<IntPoint> freeSpots{{0, -8}, {-8, 0}, {8, 0}, {0, 8}};
    String message;
    Ref<MyObjectManager> objMan_;  ///< The materials, the target and the effects on show.
};
// `figures` has room for the car's specs but is indexed by performance when the target is a part,
// so the performances must not outnumber them.
static_assert(PartsData::PERID_END <= CarData::SPECK_END);

/// Calls `visit` with the part or the car; both have a level, experience and the operations on them.
template <class Visit>
auto WithTarget(const SubForm& form, Visit visit) {
    // The part takes precedence, and without one `car_` is dereferenced, so the form must carry at
    // least one of the two.
    return form.parts_ ? visit(*form.parts_) : visit(*form.car_);
}

int GetLevel(const SubForm& form) {
    return WithTarget(form, [](const auto& target) { return target.level_; });
}

// Callers loop over the whole of `figures`, which may be longer than a part's performances; the
// ids beyond those read as 0 and so never show a gain.
int ReadFigure(const SubForm& form, int id) {
    if (!form.parts_) return form.car_->GetSpeck(id, true, true);
    return id < PartsData::PERID_END ? form.parts_->GetPerformance(id) : 0;
}

Ref<MyObject> AddObject(SubForm& form, int type, int id, int layer) {
    return form.State<Play>().objMan_->Add(type, id, WINDOW_MIDDLE, 0, 0, layer, 0, nullptr, 0, -1);
}

/// It plays once over the middle of the target.
Ref<MyObject> AddEffect(SubForm& form, int seb) {
    return form.State<Play>().objMan_->Add(OBJECT_EFFECT, seb, WINDOW_MIDDLE, 0, TARGET_MIDDLE, LAYER_EFFECT, 0,
                                           App().resCom_->seb[seb], 0, 0);
}

// Each phase times itself by `frame_`, which is why it restarts here. Update raises it before it
// runs the phase, so a new phase sees 1 on its first run.
void Enter(SubForm& form, Phase phase) {
    form.State<Play>().phase = phase;
    form.frame_ = 0;
}

// Sets up everything the phases later draw on. The outcome is settled here, before the first
// frame: the animation only reveals the total and whether it was doubled.
void TYPE_COMPOSE_EXECUTE_Init(SubForm& form) {
    constexpr int FAN_STEP = 33;
    constexpr int GREAT_SUCCESS_ODDS = 8;
    Play& play = form.State<Play>();
    LoadStage(form);
    form.State<Play>().objMan_ = Make<MyObjectManager>();
    AddObject(form, OBJECT_TARGET, 0, LAYER_TARGET);
    const int count = form.packList_.Size();
    for (int index = 0; index < count; index++) {
        const Ref<MyObject> material = AddObject(form, OBJECT_MATERIAL, index, LAYER_MATERIAL);
        material->data = form.packList_[index];
        material->count = -index;
        // Spreads the materials evenly around the vertical, in degrees. Three of them get -33, 0
        // and 33; two get -16 and 17, because the halving is done in integers.
        material->angle = static_cast<float>(FAN_STEP * (1 - count) / 2 + FAN_STEP * index);
        play.expTotal += app::GetComposeExp(form.car_, form.parts_, material->data);
    }
    // One chance in eight. The doubling applies to the sum of all materials, so 300 becomes 600,
    // and it must come before `expLeft` is copied from the total.
    play.greatSuccess = Util::Random(GREAT_SUCCESS_ODDS) == 0;
    if (play.greatSuccess) play.expTotal *= 2;
    play.expLeft = play.expTotal;
    play.levelBefore = GetLevel(form);
    // These are the values from before any level-up; CountExperience works out each gain as the
    // difference from them.
    for (int id = 0; id < std::ssize(play.figures); id++) {
        play.figures[id].start = ReadFigure(form, id);
    }
}

void UpdateOpening(SubForm& form) {
    if (form.frame_ < 15) return;
    for (const Ref<MyObject>& material : form.State<Play>().objMan_->SearchAll(OBJECT_MATERIAL)) {
        // A material with a negative count is not drawn, so this makes them appear two frames
        // apart: the third starts at -4 and shows up four frames after the first.
        material->count = -2 * material->id;
        material->state = MATERIAL_WAITING;
    }
    Enter(form, Phase::Gathering);
}

void UpdateGathering(SubForm& form) {
    const Array<Ref<MyObject>> materials = form.State<Play>().objMan_->SearchAll(OBJECT_MATERIAL);
    // Waits for the material that started last, so that all of them have fully appeared. With no
    // materials the condition holds at once and the phase passes straight through.
    if (!std::ranges::all_of(materials, [](const Ref<MyObject>& material) { return material->count > 9; })) return;
    for (const Ref<MyObject>& material : materials) {
        // The staggered counts are levelled here, so that all materials fly in together and strike
        // in the same frame.
        material->count = 0;
        material->state = MATERIAL_FLYING;
    }
    Enter(form, Phase::Merging);
}

void Strike(SubForm& form, int index) {
    // The fifth hit, 86 + 4, is the rank digits `RESCOM_NUM_RANK` of the status bar, whose frames it plays through.
    const Ref<MyObject> hit = AddEffect(form, RESCOM_COMPOSE_HIT + index);
    app::PlaySe(RESSOUND_SPEED_UP);
    // The first hit stays in the middle. Each later one uses up one of the four free spots so that
    // no two overlap, which means that at most five materials can strike.
    if (index == 0) return;
    std::vector<IntPoint>& spots = form.State<Play>().freeSpots;
    const auto spot = spots.begin() + Util::Random(static_cast<int>(spots.size()));
    hit->x += (*spot)[0];
    // `h` is a height above the ground, so a positive second coordinate moves the hit up.
    hit->h += (*spot)[1];
    // DrawObject skips an effect while its count is negative, so the hits show up one after
    // another, three frames apart, although they are all created in the same frame.
    hit->count = -3 * index;
    spots.erase(spot);
}

void UpdateMerging(SubForm& form) {
    for (const Ref<MyObject>& material : form.State<Play>().objMan_->SearchAll(OBJECT_MATERIAL)) {
        // Equality makes each material strike once. It is removed a frame later, when its effect
        // is already in the list, so the test below cannot find both kinds missing before the hits
        // have played out.
        if (material->count == STRIKE_COUNT) Strike(form, material->id);
        material->kill = material->count > STRIKE_COUNT;
    }
    const MyObjectManager& objects = *form.State<Play>().objMan_;
    if (!objects.Search(OBJECT_MATERIAL) && !objects.Search(OBJECT_EFFECT)) Enter(form, Phase::Outcome);
}

/// The materials are gone, so the save must hold the whole gain, although the player has yet to see it counted up.
template <class Thing>
void SaveWithGain(Thing& target, int exp) {
    if (MyConfig::AUTOSAVE_DISABLE) return;
    const auto [levels, rest] = target.GetLevelUpInfo(exp);
    // The gain is put on the target only for the length of the save. If GetLevelUpInfo gives 2
    // levels and a rest of 15, a target of level 3 is saved as level 5 with 15 experience, and is
    // back at level 3 with its old experience when this returns, ready to be counted up on screen.
    const int oldLevel = std::exchange(target.level_, target.level_ + levels);
    const int oldExp = std::exchange(target.exp_, rest);
    // Runs when the function is left, thus after the save, and also if the save throws.
    const Finally takeBack([&] {
        target.level_ = oldLevel;
        target.exp_ = oldExp;
    });
    // At once, not by the threaded auto-save: it would pack the level already set back, and the gain would be lost.
    App().SaveGame(false, true);
}

void UpdateOutcome(SubForm& form) {
    if (form.frame_ < 5) return;
    const Play& play = form.State<Play>();
    AddEffect(form, play.greatSuccess ? RESCOM_GREAT_SUCCESS : RESCOM_ITEM_USE_SUCCESS);
    if (play.greatSuccess) {
        app::PlayJingle(RESSOUND_LOTTERY_RESULT);
    } else {
        app::PlaySe(RESSOUND_CHARAN);
    }
    AddObject(form, OBJECT_PLATE, 0, LAYER_PLATE);
    const Ref<MyObject> shown = form.State<Play>().objMan_->Search(OBJECT_TARGET);
    // The count restarts with the state because DrawTarget measures the jump and the white flash
    // by it.
    shown->state = TARGET_JUMPING;
    shown->count = 0;

    // The materials must go before the save below, so that one and the same save holds both their
    // loss and the gain.
    for (const Ref<DataPack>& material : form.packList_) {
        // A material part is one of the warehouse's, fitted to no car, so for it this only takes it from the warehouse.
        Consume(*material);
    }
    WithTarget(form, [&](auto& target) { SaveWithGain(target, play.expTotal); });
    Enter(form, Phase::Counting);
}

/// The more there is left to count, the faster it goes. At the level limit the rest is lost at once.
template <class Thing>
void CountExperience(SubForm& form, Thing& target) {
    Play& play = form.State<Play>();
    const int next = target.GetNextExp();
    // The pace depends on how much the next level costs. With `next` at 600 it runs from 10 a
    // frame when almost nothing is left up to 200 a frame with 4000 left. At the limit `next` is
    // -1 and all that is left goes in one frame.
    const int pace = next == -1 ? play.expLeft : Graph::Easing(next / 60, next / 3, next / 3 * 20, play.expLeft, 0);
    // A cheap level can give a pace of 0, since `next / 60` is 0 below 60; at least 1 is taken so
    // that the count comes to an end, and never more than is left.
    const int amount = std::min(std::max(pace, 1), play.expLeft);
    play.expLeft -= amount;
    target.exp_ += amount;
    // One frame's amount may be enough for several levels, hence a loop. `exp_` counts within the
    // current level: 650 with 600 needed leaves a rest of 50, which must be worked out before
    // LevelUp changes the threshold.
    while (target.GetNextExp() != -1 && target.exp_ >= target.GetNextExp()) {
        const int rest = target.exp_ - target.GetNextExp();
        target.LevelUp();
        target.exp_ = rest;
        for (int id = 0; id < std::ssize(play.figures); id++) {
            // Measured from the starting value each time, not added up, so several levels in a row
            // still give the right total.
            play.figures[id].gain = ReadFigure(form, id) - play.figures[id].start;
        }
        AddObject(form, OBJECT_LEVEL_UP, 0, LAYER_LEVEL_UP);
        app::PlaySe(RESSOUND_CHARAN);
    }
    // At the limit there is no next level to fill, so no experience is kept.
    if (target.GetNextExp() == -1) target.exp_ = 0;
}

void UpdateCounting(SubForm& form) {
    // Leaves the plate with the full total on show for 20 frames before it starts to run down.
    if (form.frame_ <= 20) return;
    Play& play = form.State<Play>();
    WithTarget(form, [&](auto& target) { CountExperience(form, target); });
    if (play.expLeft > 0) return;
    // `levelBefore` was read when the window opened, so this covers all levels gained, over
    // however many frames.
    const int levels = GetLevel(form) - play.levelBefore;
    play.message = levels == 0 ? LT("経験値を <0> 獲得しました", play.expTotal)
                               : LT("レベルが <co=0,0,255> <0> </co>アップしました!!", levels);
    Enter(form, Phase::Closing);
}

// By frame 8 the message drawn by DrawMessage has come to rest. The mark and the touch area there
// ask this too, so they appear just when a press is accepted.
bool MayClose(SubForm& form) {
    return form.State<Play>().phase == Phase::Closing && form.frame_ >= 8;
}

void UpdateClosing(SubForm& form) {
    AdvanceNextMark();
    if (MayClose(form) && IsDecidePressed()) form.Pop();
}

bool TYPE_COMPOSE_EXECUTE_Update(SubForm& form) {
    constexpr std::array PHASES{UpdateOpening, UpdateGathering, UpdateMerging,
                                UpdateOutcome, UpdateCounting,  UpdateClosing};
    Play& play = form.State<Play>();
    form.frame_++;
    // The objects move on before the phase runs, so the phase judges this frame's counts, and what
    // it adds is first drawn with the count it was given.
    for (const Ref<MyObject>& object : form.State<Play>().objMan_->list_) {
        object->Update();
        if (object->type == OBJECT_LEVEL_UP && object->count > LEVEL_UP_LIFE) object->kill = true;
    }
    // Done before the phase, so a gain that appears in this frame is drawn with `frames` at 0.
    // Later level-ups do not reset it: the text slides in only once.
    for (Figure& figure : play.figures) {
        if (figure.gain != 0) figure.frames++;
    }
    // The phase may add objects and mark others to be killed, so the cleaning up and the sorting
    // by layer have to follow it.
    At(PHASES, static_cast<int>(play.phase))(form);
    form.State<Play>().objMan_->CheckAndKill();
    form.State<Play>().objMan_->ZSort();
    return true;
}

void DrawTarget(SubForm& form, Graphics& g, const MyObject& object, int ground) {
    constexpr int JUMP_FRAMES = 10;
    // The state stays set after the jump; it is the count that ends it.
    const bool jumps = object.state == TARGET_JUMPING && object.count < JUMP_FRAMES;
    const int y = ground - (jumps ? Util::Easing2(1, 2, JUMP_FRAMES, object.count, 0) : 0);
    // Drawn on the ground, not at `y`, and before the flash is set up, so the shadow neither jumps
    // nor turns white.
    if (form.parts_) app::DrawPartsShadow(g, object.x, ground, form.parts_, 100, true, 0);
    const int white = Graph::Easing(255, 0, JUMP_FRAMES, object.count, 0);
    const ScopedBlend flash(g, jumps ? Graphics::BLEND_COLOR : Graphics::BLEND_NONE,
                            Graphics::GetColorOfRGB(255, 255, 255, white));
    if (form.parts_) {
        app::DrawParts(g, object.x, y, form.parts_, 100, app::GetDrawParts(true, false, true, true, true), true, false);
    } else {
        DrawShownCar(g, form.car_, object.x, y);
    }
}

/// The materials fan out above the target, and are then drawn into it.
void DrawMaterial(Graphics& g, const MyObject& object, int ground) {
    constexpr float ICON_SCALE = 2.0f / 3.0f;
    if (object.state == MATERIAL_HIDDEN || object.count < 0) return;
    const bool flies = object.state == MATERIAL_FLYING;
    const int flown = flies ? std::max(object.count - 2, 0) : 0;
    // While waiting, a material moves out from radius 30 to 50, where the flight takes over
    // without a break and brings it to 0 when `flown` is 5, at the count of STRIKE_COUNT.
    const float radius = flies ? Graph::Easing(50, 0, 5, flown, -80) : Graph::Easing(30, 50, 4, object.count, 80);
    const float angle = object.angle * std::numbers::pi_v<float> / 180.0f;

    const ScopedAlpha fading(g, flies ? 255 : Graph::Easing(0, 255, 4, object.count, 0));
    // Angle 0 is straight above the middle of the target. At 33 degrees and radius 50 the material
    // is about 27 pixels to the right and 42 up. The zoom makes this point the origin, which is
    // why `draw` works at 0, 0.
    const ScopedZoom zoom(g, object.x + radius * std::sin(angle), ground - TARGET_MIDDLE - radius * std::cos(angle),
                          Graph::Easing(100, 30, 5, flown, 0) / 100.0f);
    const auto draw = [&] {
        DrawGame(g, RESGAME_MATERIAL_GLOW, 0, 0, 0, MIDDLE);
        const ScopedZoom smaller(g, 0, 0, ICON_SCALE);
        app::DrawIcon(g, 0, 0, *object.data, MIDDLE);
    };
    draw();
    // While it flies in, a white copy of it is added over it, ever stronger.
    const int white = flies ? Graph::Easing(0, 255, 5, object.count, 0) : 0;
    if (white <= 0) return;
    const ScopedRenderMode added(g, Graphics::OP_ADD, white, 255);
    const ScopedBlend whitened(g, Graphics::BLEND_COLOR, Graphics::WHITE);
    draw();
}

void DrawPlate(Graphics& g, const Play& play, const MyObject& object, int ground) {
    constexpr int BADGE_FROM = 4;
    constexpr int STAMP_FRAMES = 5;
    constexpr int PULSE_FRAMES = 10;
    const int y = ground - Graph::Easing(30, 55, 5, object.count, 80);
    DrawCom(g, RESCOM_EXP_PLATE, 0, object.x - 2, y, RIGHT);
    DrawDigits(g, RESCOM_NUM_COMPOSE_EXP, play.expLeft, object.x, y);
    // The badge comes in four frames after the plate, shrinks from 200 to 95 percent in five
    // frames, and from then on pulses between 95 and 105 every ten.
    const int stamped = object.count - BADGE_FROM;
    if (!play.greatSuccess || stamped < 0) return;
    const int percent = stamped < STAMP_FRAMES
                            ? Graph::Easing(200, 95, STAMP_FRAMES, stamped, 0)
                            : Util::Easing2(95, 105, PULSE_FRAMES, (stamped - STAMP_FRAMES) % PULSE_FRAMES, 0);
    DrawGame(g, RESGAME_GREAT_SUCCESS_BADGE, 0, object.x, y - 10, MIDDLE, percent / 100.0f);
}

void DrawLevelUp(Graphics& g, const MyObject& object, int ground) {
    constexpr int FADES_FROM = 15;
    // Fully opaque up to count 15, while the sign rises, then gone within the four frames up to
    // 19.
    const ScopedAlpha fading(
        g, Graph::Easing(255, 0, LEVEL_UP_LIFE - FADES_FROM, std::max(object.count - FADES_FROM, 0), 0));
    DrawCom(g, RESCOM_LEVELUP, 0, object.x, ground - TARGET_MIDDLE - Graph::Easing(0, 16, FADES_FROM, object.count, 80),
            MIDDLE);
}

void DrawObject(SubForm& form, Graphics& g, const MyObject& object, int ground) {
    if (object.type == OBJECT_TARGET) DrawTarget(form, g, object, ground);
    if (object.type == OBJECT_MATERIAL) DrawMaterial(g, object, ground);
    if (object.type == OBJECT_PLATE) DrawPlate(g, form.State<Play>(), object, ground);
    if (object.type == OBJECT_LEVEL_UP) DrawLevelUp(g, object, ground);
    // The effect's id is its resource number, as AddEffect passed it.
    if (object.type == OBJECT_EFFECT && object.count >= 0)
        DrawCom(g, object.id, object.frame, object.x, ground - object.h);
}

// Reads the target itself, so the gauge follows CountExperience frame by frame; it can do so
// because SaveWithGain has put the old values back.
template <class Thing>
void DrawLevelGauge(Graphics& g, const WindowRect& wnd, Thing& target) {
    const int y = wnd.boxTop + 88;
    app::DrawSebLevel(g, wnd.boxLeft + 10, y, target.GetRare(), UNANCHORED);
    app::DrawLevel(g, wnd.boxLeft + 46, y, target, app::OWN_LEVEL, RIGHT);
    DrawCom(g, RESCOM_EXP_PLATE, 0, wnd.boxLeft + 68, y + 1, RIGHT);
    DrawExpGauge(g, wnd.boxLeft + 70, y, wnd.boxWidth - 82, target.exp_, target.GetNextExp());
}

void DrawScene(SubForm& form, Graphics& g, const WindowRect& wnd) {
    constexpr int FADE_FRAMES = 10;
    // `frame_` restarts with every phase, so it is used only in Opening; in later phases the fade
    // counts as finished, or it would play again each time.
    const int opened = form.State<Play>().phase == Phase::Opening ? form.frame_ : FADE_FRAMES;
    DrawStage(form, g, wnd);
    const int height = GetStage(form).seb[RESSPECIAL_SEB_WINDOW]->GetBRect(0).Height;
    // The ground starts ten pixels too high and settles while the scene fades in, and everything
    // that stands on it moves along.
    const int ground = wnd.boxTop + height - 4 + Graph::Easing(-10, 0, FADE_FRAMES, opened, 80);
    // The level gauge, which would be an object of type 3 on layer 5 below the others, is drawn before them.
    WithTarget(form, [&](auto& target) { DrawLevelGauge(g, wnd, target); });
    // The list is in drawing order, since Update sorts it by layer.
    for (const Ref<MyObject>& object : form.State<Play>().objMan_->list_) {
        DrawObject(form, g, *object, ground);
    }
    if (opened >= FADE_FRAMES) return;
    constexpr int COVER_HEIGHT = 95;
    // The black cover goes on last, so that it hides the objects as well as the stage.
    const ScopedAlpha fading(g, Graph::Easing(255, 0, FADE_FRAMES, opened, 0));
    g.FillRect(wnd.boxLeft + 10, wnd.boxTop + 5, wnd.boxWidth - 21, COVER_HEIGHT, COLOR_BLACK_TEXT);
}

/// The figures stand in two columns.
app::Slot GetCell(const WindowRect& wnd, int place) {
    // Only the column comes from `place`; the row is up to the caller.
    return app::GetEvenlyDivisionArea(wnd.boxLeft + 10, wnd.boxRight - 10, 10, place % 2, 2, true);
}

void DrawFigure(Graphics& g, const app::Slot& cell, int y, const char* name, const Figure& figure) {
    constexpr int SLIDE_FRAMES = 3;
    const int value = figure.start + figure.gain;
    DrawFitted(g, name, cell.left, y, 30, LABEL);
    // A negative value is drawn from its positive amount, with ":" put in front.
    if (value < 0) {
        app::DrawNumImage(g, RESCOM_NUM19, ":", -value, "", cell.right - 30, y + 1, 0, RIGHT);
    } else {
        DrawDigits(g, RESCOM_NUM18, value, cell.right - 30, y + 1, RIGHT);
    }
    if (figure.gain == 0) return;
    // The gain starts five pixels to the left of its place and reaches it in three frames.
    DrawText(g, Signed(figure.gain), cell.right - 28 - Graph::Easing(5, 0, SLIDE_FRAMES, figure.frames, 0), y, BETTER);
}

void DrawFigures(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const Play& play = form.State<Play>();
    const int y = wnd.boxTop + 108;
    int place = 0;
    if (!form.parts_) {
        for (int id : CarData::MAINSPECKS) {
            // Two figures to a row: place 3 lands in the right column, 21 pixels down.
            DrawFigure(g, GetCell(wnd, place), y + 21 * (place / 2), CarData::SPECKNAMES[id], play.figures[id]);
            place++;
        }
        return;
    }
    const PartsData& model = *form.parts_->GetData();
    // A part shows two figures at most, in a single row. `displayPerformances_` holds positions in
    // `performance_`, and only the entry found there gives the id by which `figures` is indexed.
    for (; place < std::min(model.displayPerformances_.Length(), 2); place++) {
        const int id = model.performance_[model.displayPerformances_[place]][PartsData::PERELEM_ID];
        // Grip has a drawing of its own, taken from the part and not from `figures`, and nothing
        // is drawn after it.
        if (IsGripPerformance(id)) {
            DrawPartsGrip(g, GetCell(wnd, place).left, y - 1, *form.parts_, 2, UNANCHORED, 1.0f);
            break;
        }
        DrawFigure(g, GetCell(wnd, place), y, PartsData::PERNAMES[id], At(play.figures, id));
    }
}

void DrawMessage(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const int y = GetBoxFooterY(wnd.boxBottom);
    {
        const ScopedClip strip(g, wnd.left, y, wnd.width, 12);
        // The message rises into the strip: 12 pixels low in frame 1, which the clip still hides,
        // and in place from frame 7.
        TextLayout::Draw(g, form.State<Play>().message, WINDOW_MIDDLE, y + std::max(14 - 2 * form.frame_, 0), INK,
                         CENTER);
    }
    if (!MayClose(form)) return;
    DrawNextMark(g, wnd.boxRight - 5, wnd.bottom - 5);
    AddTouchRect(g, GameView::ID_DLGCMD, {wnd.left, wnd.top, wnd.width, wnd.height});
}

void TYPE_COMPOSE_EXECUTE_Draw(SubForm& form, Graphics& g) {
    // A part needs one row of figures, a car goes on in further rows, so its window is taller.
    const WindowRect wnd = form.DrawWindow(g, 206, form.parts_ ? 174 : 196, "合成実行", 8, 8, 21, WNDFLAG_BOX);
    DrawScene(form, g, wnd);
    DrawFigures(form, g, wnd);
    if (form.State<Play>().phase == Phase::Closing) DrawMessage(form, g, wnd);
}

}  // namespace

void RegisterComposePlayWindows(WindowRegistry& windows) {
    // Neither key has a label, as the composition cannot be called off: the only input read is the
    // decide key at the end.
    windows.AddTraits({TYPE_COMPOSE_EXECUTE}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(
        TYPE_COMPOSE_EXECUTE,
        {.init = TYPE_COMPOSE_EXECUTE_Init, .draw = TYPE_COMPOSE_EXECUTE_Draw, .update = TYPE_COMPOSE_EXECUTE_Update});
}

}  // namespace game
