// The viewers of the developers' menu that show people and cars: every pose of a character, a body in its eight
// headings with its lights and flames, and the element code of its kit.
#include <cmath>

#include "framework/app/canvas.h"
#include "framework/base/quorvel_math.h"
#include "framework/io/record_store.h"
#include "framework/render/graphics.h"
#include "framework/render/matrix.h"
#include "framework/render/resource_manager.h"
#include "game/cars/element_code.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/resources/com.h"
#include "game/core/resources/race.h"
#include "game/devtools/debug_menu.h"
#include "game/devtools/debug_rows.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"

namespace game {
namespace {

constexpr int COLOURS = 9;
// Coordinates for six columns and six rows of figures. The drivers' grid uses all of them, since
// Range(64, 69) is six poses wide. DrawCharaViewer drops whatever lies past either array, so a
// longer row shows its last poses only if an x is added here.
constexpr std::array GRID_X{15, 44, 73, 102, 131, 160};
constexpr std::array GRID_Y{90, 122, 154, 186, 218, 250};
constexpr int CHARA_GUIDE = 39;
constexpr int WALK = 14;

/// One figure of the character grid: a pose, and where its frame comes from.
struct Pose {
    enum Frame { OWN, OF_POSE, FIRST, WALKING };
    int seb;
    Frame frame = OWN;
    int arg = 0;  ///< The other pose, or the walk's first frame.
};

using PoseRow = std::vector<Pose>;

// Both ends count, so Range(64, 69) gives six poses, and a last below first gives an empty row.
// The arg of each pose stays 0, which PoseFrame does not read for FIRST or OWN.
std::vector<Pose> Range(int first, int last, Pose::Frame frame = Pose::FIRST) {
    std::vector<Pose> poses;
    for (int seb = first; seb <= last; seb++)
        poses.push_back({seb, frame});
    return poses;
}

// Each figure swaps between its first frame and the one after it, so the four together show frames
// 0 to 7 of the walk.
PoseRow Walks() {
    return {{WALK, Pose::WALKING, 0}, {WALK, Pose::WALKING, 2}, {WALK, Pose::WALKING, 4}, {WALK, Pose::WALKING, 6}};
}

/// Poses 70 to 73 play their own frames; 74 shows its first.
PoseRow Sitting() {
    PoseRow row = Range(70, 73, Pose::OWN);
    row.push_back({74, Pose::FIRST});
    return row;
}

/// The rows of the grid from y = 90 down, by kind of character.
std::vector<PoseRow> PoseGrid(const Character& chara, int index) {
    // Pose 24 asks for its frame as if it were pose 23, which keeps the pair in step.
    const PoseRow cheer = {{23}, {24, Pose::OF_POSE, 23}};
    // The guide is told by index before any other check. The two empty rows hold the cheer at y =
    // 186, the same height as in the drivers' grid.
    if (index == CHARA_GUIDE) return {{{1}, {3}}, {}, {}, cheer};
    if (chara.IsDriver()) {
        return {{{1}, {3}, {4, Pose::OF_POSE, 3}}, {{18}, {19}, {20}, {21}}, Walks(), cheer, Range(64, 69), Sitting()};
    }
    if (chara.Check(Character::FLAG_PASSER)) return {{{34}, {35}, {36}, {37}}};
    if (chara.Check(Character::FLAG_CHINDON)) return {{{60}, {61}, {62}, {63}}};
    PoseRow mechanic;
    // For anyone but a mechanic the row stays empty but is still returned, so the rows after it
    // keep y = 186 and y = 218.
    if (chara.IsMechanic()) mechanic.push_back({42});
    return {{{8}, {10}, {11}}, Walks(), mechanic, Range(64, 69), Sitting()};
}

int PoseFrame(const Pose& pose, int frame) {
    switch (pose.frame) {
        case Pose::OF_POSE:
            return app::GetBodyFrame(pose.arg, frame);
        case Pose::FIRST:
            return 0;
        case Pose::WALKING:
            // The first two terms give 0 and 1 in turn, eight frames each. With arg 4, frame 20
            // gives 2 - 2 + 4 = 4 and frame 27 gives 3 - 2 + 4 = 5.
            return frame / 8 - (frame / 16) * 2 + pose.arg;
        default:
            return app::GetBodyFrame(pose.seb, frame);
    }
}

}  // namespace

bool UpdateCharaViewer(DebugForm& form) {
    Canvas& canvas = Canvas::GetInstance();
    if (canvas.CheckKeyRepeat(Canvas::KEY_UP) || canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
        // With two rows, up and down both mean the other row, so one flip between 0 and 1 serves
        // both keys.
        form.select2_ = 1 - form.select2_;
    }
    const DebugKeys keys = ReadDebugKeys();
    if (form.select2_ == 0) {
        form.chara_ = Cycle(form.chara_, form.charaList_.Length(), keys);
    } else {
        // Adding COLOURS - 1 steps back without a negative remainder: from 0 it gives 8 % 9 = 8,
        // the last colour.
        if (keys.left) form.color_ = (form.color_ + COLOURS - 1) % COLOURS;
        if (keys.right) form.color_ = (form.color_ + 1) % COLOURS;
    }
    return true;
}

void DrawCharaViewer(DebugForm& form, Graphics& g) {
    FillGrey(g);
    // The cursor is a position in charaList_, and the entry found there is the index into
    // characters_. PoseGrid needs the second one, because it compares it with CHARA_GUIDE.
    const int index = form.charaList_[form.chara_];
    Character& chara = *App().characters_[index];
    DrawSettingRow(form, g, 0, 10, "ｷｬﾗ", Concat(form.chara_ + 1, "/", form.charaList_.Length()));
    g.DrawString(LT(chara.name_), 150, 10);
    DrawSettingRow(form, g, 1, 30, "ｶﾗｰ", Concat(form.color_ + 1, "/", COLOURS));

    const std::vector<PoseRow> grid = PoseGrid(chara, index);
    for (size_t row = 0; row < grid.size() && row < GRID_Y.size(); row++) {
        for (size_t column = 0; column < grid[row].size() && column < GRID_X.size(); column++) {
            const Pose& pose = grid[row][column];
            app::DrawChara(g, GRID_X[column], GRID_Y[row], pose.seb, PoseFrame(pose, form.frame_), chara, 0, -1);
        }
    }
}

namespace {

// The headings as they are laid out on the screen, with -1 for a cell left blank. DrawCarViewer
// must skip that cell, since DrawHeading uses the heading as a table index.
constexpr std::array<std::array<int, 3>, 3> HEADING_ROWS{{{0, 7, 6}, {5, 1, -1}, {2, 3, 4}}};
constexpr std::array HEADING_ROW_Y{190, 230, 270};
constexpr int HEADING_NOSE_SHIFTED = 5;
constexpr int LINES = 8;

CarData& ViewedBody(const DebugForm& form) {
    return *App().carData_[form.carList_[form.car_]];
}

bool Painted(const CarData& body) {
    return body.Check(CarData::FLAG_PAINT);
}

// Colour and grade may be left over from a body that offers more of them. With colour 6 chosen, an
// unpainted body brings the cursor back to 0; a grade past the last one falls to the last.
void ClampCarCursors(DebugForm& form) {
    const CarData& body = ViewedBody(form);
    form.color_ = std::min(form.color_, Painted(body) ? COLOURS - 1 : 0);
    form.grade_ = std::min(form.grade_, body.GetGradeNum() - 1);
}

void StepColour(DebugForm& form, DebugKeys keys) {
    if (!Painted(ViewedBody(form))) {
        form.color_ = 0;
        return;
    }
    if (keys.left) form.color_ = (form.color_ + COLOURS - 1) % COLOURS;
    if (keys.right) form.color_ = (form.color_ + 1) % COLOURS;
}

String OnOffText(bool on) {
    return on ? "on" : "off";
}

// Loads the package on first use and leaves it in App().resRace_, the slot that the game's own
// loading fills too. Later calls return what is there, so only the first drawing that needs it
// pays for the load.
ResourceManager& RacePackage() {
    if (!App().resRace_) {
        App().resRace_ = Make<ResourceManager>();
        App().resRace_->Load(RS_RESOURCE, RSRES_RACE, 3);
    }
    return *App().resRace_;
}

/// The nitro flame: the glow in its heading, then the fire itself.
void DrawBoost(DebugForm& form, Graphics& g, int heading, float x, float y, int angle) {
    ResourceManager& race = RacePackage();
    g.PushRenderMode(Graphics::OP_ADD, 200, 55);
    {
        // The inner block ends the rotation before the flame is drawn. Only the glow is turned by
        // the angle; the flame has separate frames for each heading instead.
        const ScopedMatrix turned(g, Matrix::Rotate(static_cast<float>(angle)));
        race.DrawSeb(g, x, y, RESRACE_NITRO_BOOST, 0);
    }
    g.PopRenderMode();
    // This is (frame_ / 2) % 4 plus four frames per heading. For frame_ 13 and heading 3 it is 6 +
    // 12 - 4 = 14, the third frame of that heading's four.
    const int frame = form.frame_ / 2 + heading * 4 - (form.frame_ / 8) * 4;
    race.DrawSeb(g, x, y, RESRACE_FLAME, frame);
}

bool ShowsHeadLights(const DebugForm& form, const CarData& body) {
    // The order matters: -1 means a body without a lamp picture, and it has to be ruled out before
    // lamp_ is used as an index.
    return form.lamp_ && body.lamp_ != -1 && App().imgCarLamp_[body.lamp_] && body.Check(CarData::FLAG_HEADLIGHT);
}

bool LightsUnderCar(int heading) {
    return heading == 0 || heading == 6 || heading == 7;
}

void DrawSlipstream(DebugForm& form, Graphics& g, const CarData& body, int heading, float x, float y) {
    const int u = (heading + 1) % 8;
    // The table is read at entries 0 to 4 only, and the other directions mirror them by
    // subtracting the x offset. Heading 5 gives u = 6, so it takes entry 8 - 6 = 2 and flips x; y
    // is never flipped.
    const Array<int>& offset = body.slipstreamOffset_[u < 5 ? u : 8 - u];
    const float px = u < 5 ? x + offset[0] : x - offset[0];
    const float py = y + offset[1];
    const int v = (form.frame_ / 2) % 8;
    // The second streak runs half a cycle of eight behind the first, and each shows in five steps
    // of the eight, so at least one is on screen at any time. At heading 2 and frame_ 6, v is 3
    // and w is 7: only frame 3 + 10 = 13 is drawn.
    const int w = (form.frame_ / 2 + 4) % 8;
    if (v < 5) RacePackage().DrawSeb(g, px, py, RESRACE_SLIPSTREAM, v + heading * 5);
    if (w <= 4) RacePackage().DrawSeb(g, px, py, RESRACE_SLIPSTREAM, heading * 5 + w);
}

PaintCar ViewedPaint(DebugForm& form, int heading) {
    const CarData& body = ViewedBody(form);
    const Ref<CarData> data = App().carData_[form.carList_[form.car_]];
    // A body with legs steps at half the rate of wheels: at frame_ 24 it is on step 6, where
    // wheels are on step 12.
    const int tireFrame = body.Check(CarData::FLAG_LEG) ? form.frame_ / 4 : form.frame_ / 2;
    PaintCar paint(data, heading, form.color_, form.grade_, form.damage_, form.tire_, tireFrame, form.frame_ / 3, 0);
    paint.Lamp = form.lamp_;
    paint.BrakeLamp = form.brake_;
    paint.Transform = body.Check(CarData::FLAG_TRANSFORM);
    return paint;
}

// Draws one car from back to front. The sign of the depth in Car::NITROBOOST puts the flame before
// or after the car, and LightsUnderCar does the same for the head lights. The slipstream comes
// last, over everything else. The angle comes from App().ROTATE8VECTOR, which holds zeros until
// SetUpDirections has run.
void DrawHeading(DebugForm& form, Graphics& g, int heading, float x, float y) {
    const CarData& body = ViewedBody(form);
    const std::array<int, 2> boost = app::GetBoostPosition(body, heading);
    const int depth = At(Car::NITROBOOST, heading)[2];
    const std::array<float, 2>& vector = At(App().ROTATE8VECTOR, heading);
    const int angle = static_cast<int>(QuorvelMath::VecToAngle(vector[0], -vector[1]));
    const float carX = heading == HEADING_NOSE_SHIFTED ? x - body.nose_ : x;
    const bool lights = ShowsHeadLights(form, body);

    if (depth < 0) DrawBoost(form, g, heading, x + boost[0], y + boost[1], angle);
    // Plain x is enough here, because heading 5, the one that shifts carX by the nose, is not
    // among the headings lit from below.
    if (lights && LightsUnderCar(heading)) RacePackage().DrawSeb(g, x, y, RESRACE_HEADLIGHT, heading);
    PaintChara driver;
    if (form.driverList_.Length() > 0) {
        driver = PaintChara(App().characters_[form.driverList_[form.driver_]], -1, -1, 0, -1);
    }
    app::DrawCar(g, carX, y, ViewedPaint(form, heading), driver, 0, app::ALL_LAYERS);
    if (lights && !LightsUnderCar(heading)) RacePackage().DrawSeb(g, carX, y, RESRACE_HEADLIGHT, heading);
    if (depth >= 0) DrawBoost(form, g, heading, carX + boost[0], y + boost[1], angle);
    DrawSlipstream(form, g, body, heading, carX, y);
}

// Builds a throwaway car of the viewed body and grade just to derive its kit, then packs the kit's
// elements into one number. Colour, tyre, driver and the switches have no part in it.
int KitCode(const DebugForm& form) {
    Car car(0, 0, form.carList_[form.car_], 0);
    car.grade_ = form.grade_;
    const Ref<CarKit> kit = Make<CarKit>(car);
    return app::PackElements(DataPack(kit));
}

}  // namespace

bool UpdateCarViewer(DebugForm& form) {
    if (form.carList_.Length() == 0) return true;  // Guards an empty list, which has no body to index.
    ClampCarCursors(form);
    const DebugKeys keys = ReadDebugKeys();
    switch (form.select2_) {
        case 0:
            form.car_ = Cycle(form.car_, form.carList_.Length(), keys);
            break;
        case 1:
            StepColour(form, keys);
            break;
        case 2:
            form.grade_ = Cycle(form.grade_, ViewedBody(form).GetGradeNum(), keys);
            break;
        case 3:
            // Adding 2 modulo 3 is one step back, so tyre 0 goes to tyre 2.
            if (keys.left) form.tire_ = (form.tire_ + 2) % 3;
            if (keys.right) form.tire_ = (form.tire_ + 1) % 3;
            break;
        case 4:
            form.driver_ = Cycle(form.driver_, form.driverList_.Length(), keys);
            break;
        case 5:
            // A switch has two states, so either key flips it, and both at once still flip it a
            // single time.
            if (keys.left || keys.right) form.lamp_ = !form.lamp_;
            break;
        case 6:
            if (keys.left || keys.right) form.brake_ = !form.brake_;
            break;
        case 7:
            if (keys.left || keys.right) form.damage_ = !form.damage_;
            break;
        default:
            break;
    }
    return true;
}

void DrawCarViewer(DebugForm& form, Graphics& g) {
    FillGrey(g);
    if (form.carList_.Length() == 0) return;  // Guards an empty list, which has no body to index.
    const CarData& body = ViewedBody(form);
    const std::array<String, LINES> labels{"車種", "ｶﾗｰ", "ｸﾞﾚｰﾄﾞ", "ﾀｲﾔ", "ﾄﾞﾗｲﾊﾞｰ", "ﾗｲﾄ", "ﾌﾞﾚｰｷ", "ﾀﾞﾒｰｼﾞ"};
    const std::array<String, LINES> values{Concat(form.car_ + 1, "/", form.carList_.Length()),
                                           Concat(form.color_ + 1, "/", Painted(body) ? COLOURS : 1),
                                           Concat(form.grade_ + 1, "/", body.GetGradeNum()),
                                           Concat(form.tire_ + 1, "/3"),
                                           Concat(form.driver_ + 1, "/", form.driverList_.Length()),
                                           OnOffText(form.lamp_),
                                           OnOffText(form.brake_),
                                           OnOffText(form.damage_)};
    for (int line = 0; line < LINES; line++)
        DrawSettingRow(form, g, line, 10 + 20 * line, labels[line], values[line]);
    g.DrawString(Concat(MyFormBase::Format(body.id_, 2, u'0'), " ", LT(body.name_)), 150, 10);
    if (form.driverList_.Length() > 0) {  // Guards a game without drivers, which has no name to show.
        g.DrawString(LT(App().characters_[form.driverList_[form.driver_]]->name_), 150, 90);
    }

    // Guards a body whose sprite sheet the package lacks, which cannot be painted: it shows only its texts.
    for (size_t row = 0; body.GetSeb() && row < HEADING_ROWS.size(); row++) {
        // The middle row has two cars instead of three, so it starts half a step of 90 further
        // right: 75 and 165, between 30, 120 and 210.
        const int left = row == 1 ? 75 : 30;
        for (size_t k = 0; k < HEADING_ROWS[row].size(); k++) {
            const int heading = HEADING_ROWS[row][k];
            if (heading >= 0) DrawHeading(form, g, heading, left + 90 * static_cast<int>(k), HEADING_ROW_Y[row]);
        }
    }

    GameView& view = GameView::GetInstance();
    App().resCom_->DrawSebAnchor(g, 1, view.GetGameHeight() - 1, RESCOM_RANK, body.rank_,
                                 Graphics::ANCHOR_LEFT | Graphics::ANCHOR_BOTTOM);
    g.SetColor(Graphics::WHITE);
    g.DrawString(LT("補償[<0>]", KitCode(form)), view.GetGameWidth() - 1, view.GetGameHeight() - 1,
                 Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM);
}

}  // namespace game
