// Draws the race screen: the circuit under its HUD, or what takes their place, and the fades.
#include <algorithm>
#include <cmath>

#include "framework/app/touch_option.h"
#include "framework/base/config.h"
#include "framework/base/fast_math.h"
#include "framework/base/graph.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/render/resource_manager.h"
#include "game/base/course.h"
#include "game/base/isometric.h"
#include "game/core/form_stack.h"
#include "game/core/game_services.h"
#include "game/core/map.h"
#include "game/core/my_config.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/team_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/race.h"
#include "game/core/save_slots.h"
#include "game/core/util_drawing.h"
#include "game/core/util_geometry.h"
#include "game/race/audience.h"
#include "game/race/plane.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"
#include "game/race/race_route_node.h"
#include "game/race/race_view.h"
#include "game/screen/colors.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/game_view.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/popup_messages.h"
#include "game/screen/race_form.h"
#include "game/screen/sprite_pieces.h"

namespace game {
namespace {

// Draws one frame of the race screen. RaceForm::Draw lets DrawPicture choose between the skip
// view, the ceremony and the normal picture of _draw, then lays the fade of the current mode over
// it. _draw works from back to front: circuit, weather, hearts, signal, boards, name plates,
// control panel, window and restart banner. On the way errLine_ and exErrLine_ note the stage
// reached, which ReportDrawFailure can print after an exception. Drawing is not free of side
// effects, as it also steps the heart counter's animation. The free functions outside the unnamed
// namespace mostly work out positions and sizes.
constexpr int FADE_FRAMES = 5;
// Length of one beat or hop of the heart counter. The frame counters run from 1 to 5 and wrap to
// 0, which means at rest.
constexpr int HEART_COUNTER_FRAMES = 6;
constexpr int BOTTOM_CENTER = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM;

// The values of `errFunc_`.
constexpr int IN_DRAW = 2;
constexpr int NOWHERE = -1;

/// The values of `exErrLine_`.
enum DrawStage { STAGE_MAP, STAGE_SIGNAL, STAGE_POPUPS, STAGE_BOARDS, STAGE_CHART, STAGE_LAPS, STAGE_PLATES };

// The signal before the start counts too, so the control panel is already there while the lights
// are on.
bool IsUnderWay(const RaceForm& form) {
    return form.state_ == RaceForm::STATE_SIGNAL || form.state_ == RaceForm::STATE_RACE;
}

bool HasStarted(const RaceForm& form) {
    return IsUnderWay(form) || form.state_ == RaceForm::STATE_RESULT;
}

// The reference is also compared by address in GetChartMark, so it must be the car itself and not
// a copy. focusIndex_ has to be a valid index into players_.
const Human& FocusCar(const RaceForm& form) {
    return *form.players_[form.focusIndex_];
}

/// While a touch that began on it lasts, the area lies over all others.
void AddCameraArea(Graphics& g) {
    constexpr int FAR = 1000;
    if (GameView::GetInstance().CheckFirstTouch(GameView::ID_CAMERA)) {
        constexpr int FLAGS = TouchOption::FLAG_TOP_PRIORITY | TouchOption::FLAG_CANCEL_SCREEN_LIMIT;
        // The square reaches from -1000 to 1000 both ways, so a finger that slides off the map is
        // still inside the area and the drag goes on.
        GameView::AddTouch(g, GameView::ID_CAMERA, -FAR, -FAR, 2 * FAR, 2 * FAR, 0, TouchOption::Drag(1, 1, FLAGS));
    } else {
        GameView::AddTouch(g, GameView::ID_CAMERA, RaceForm::VIEW_X, RaceForm::VIEW_Y, RaceForm::VIEW_W,
                           RaceForm::VIEW_H, 0, TouchOption::Drag(1, 1));
    }
}

/// The low quality saves drawing the strip that lies under the control panel.
void DrawCircuit(Graphics& g, const RaceForm& form) {
    // Only during the race itself; in other states the whole picture is drawn even at low quality.
    const bool cuts = SaveInt(SAVEI_QUALITY) == 0 && form.state_ == RaceForm::STATE_RACE;
    const int cut = cuts ? RaceForm::BOTTOM_INFO_BAR : 0;
    if (cuts) g.FillRect(0, GetViewHeight() - cut, GetViewWidth(), cut, Graphics::BLACK);
    DrawCircuitPicture(g, form, cut);
}

void AdvanceHeartCounter(RaceForm& form) {
    // Attention still to be added starts the beat, and a beat once begun runs to its end: 1, 2, 3,
    // 4, 5, 0. It starts over only while there is more to add.
    if (FocusCar(form).attentionAdd_ > 0 || form.attentionUpFrame_ > 0) {
        form.attentionUpFrame_ = (form.attentionUpFrame_ + 1) % HEART_COUNTER_FRAMES;
    }
    // Only carries on a hop that was started elsewhere; at 0 it stays at rest.
    if (form.attentionHopFrame_ > 0) form.attentionHopFrame_ = (form.attentionHopFrame_ + 1) % HEART_COUNTER_FRAMES;
}

/// A heart sways over the map and fades, unless it is on its way across the screen to the counter.
void DrawHeart(Graphics& g, const RaceForm& form, const AttentionEffect& heart) {
    constexpr int ON_SCREEN = 1;
    // A negative frame means that the heart's turn has not come yet.
    if (heart.Frame < 0) return;
    PointF at(heart.X, heart.Y, 0);
    int alpha = 255;
    if (heart.Mode != ON_SCREEN) {
        // Here X and Y are a place on the map and H the height above it, so they need converting.
        // In the other mode they are screen coordinates already.
        at = form.GetScreenLocation(heart.X + FastMath::Sin(heart.Frame * 10.0f) * 4, heart.Y - heart.H);
        // The fade's own counter starts at frame 20, so the heart is fully visible until then.
        alpha = Graph::Easing(255, 0, 10, heart.Frame - 20, 0);
    }
    // Both factors are percentages, hence the division: a size of 80 at a map scale of 150 gives
    // 120, a zoom of 1.2.
    const int percent = At(AttentionEffect::SIZE_SCALE, heart.Size) * form.scale_ / 100;
    const ScopedZoom zoom(g, at.X, at.Y, percent / 100.0f);
    const ScopedAlpha fade(g, alpha);
    Seb& seb = *App().resCom_->seb[RESCOM_HEART];
    // Each picture of the heart lasts two frames.
    seb.DrawAnchor(g, 0, 0, Mod(heart.Frame / 2, seb.GetMaxFrame()), BOTTOM_CENTER);
}

void DrawSignal(Graphics& g, const RaceForm& form) {
    constexpr int REST_Y = 20;
    constexpr int LIGHTS = 4;
    if (form.signalMode_ == race::SIGNAL_HIDDEN) return;
    int y = REST_Y;
    // While waiting, the signal slides from 10 to its resting place at 20. After the start it
    // rests for 10 more frames and then leaves towards 0.
    if (form.signalMode_ == race::SIGNAL_WAITING) y = Graph::Easing(10, REST_Y, 5, form.signalFrame_, 50);
    if (form.signalMode_ == race::SIGNAL_STARTED) y = Graph::Easing(REST_Y, 0, 10, form.signalFrame_ - 10, -50);
    const int second = form.signalTime_ / 1000;
    // The lights follow the whole seconds of the count: 2500 ms shows picture 2. From 4 seconds
    // up, and in the other modes, picture 0 is shown.
    const int frame = form.signalMode_ == race::SIGNAL_COUNTING && second < LIGHTS ? second : 0;
    App().resRace_->DrawSeb(g, GetViewWidth() / 2, y, RESRACE_SIGNAL, frame);
}

void DrawPopups(Graphics& g, const RaceForm& form) {
    // Messages stay hidden while another form lies on top or a scene is playing.
    if (!app::IsTopForm(form) || form.sceneMode_) return;
    // The bottom of a square view, which keeps them clear of the control panel.
    const int bottom = GetViewWidth() - RaceForm::BOTTOM_INFO_BAR;
    app::DrawPopupMessage(g, bottom);
    app::DrawPopupMessage(g, bottom, true);
}

/// The `MAPINFO_` row of this race's chart; null when there is no chart.
Array<int> FindChart(const RaceForm& form) {
    if (!App().mapImage_) return nullptr;
    const Array<Array<int>> stages = App().mapInfo_[form.circuit_->course_];
    // A course may have no charts even though the image is loaded, so the table is tested before
    // the stage is looked up.
    return stages ? stages[form.stage_] : nullptr;
}

int GetChartMark(const RaceForm& form, const Human& car) {
    // The values are the picture numbers within RESRACE_MARK, so their order matters.
    enum { FOCUSED, RIVAL, TEAM_MATE };
    if (!IsPlayers(car)) return RIVAL;
    return &car == &FocusCar(form) ? FOCUSED : TEAM_MATE;
}

/// At half size, with a mark for every car.
void DrawChart(Graphics& g, const RaceForm& form, const Array<int>& chart) {
    const float width = chart[app::MAPINFO_WIDTH] / 2.0f;
    const int left = GetChartLeft(GetViewWidth(), chart[app::MAPINFO_WIDTH]);
    const int top = RaceForm::VIEW_Y + 5;
    // The source rectangle keeps its full size in the shared image, while the target is half as
    // wide and half as high.
    g.DrawScaledImage(App().mapImage_, left, top, width, chart[app::MAPINFO_HEIGHT] / 2.0f, chart[app::MAPINFO_LEFT],
                      chart[app::MAPINFO_TOP], chart[app::MAPINFO_WIDTH], chart[app::MAPINFO_HEIGHT]);

    // The isometric x of the tile in column 0 of the last row, from which the horizontal distance
    // of each mark is measured.
    const int mapLeft = app::GetIsometricX(0, RaceMap().GetHeightNum() - 1);
    const Vector<Ref<Human>>& cars = App().allHumans_;
    const ScopedScale half(g, 0.5f);
    // The player's first car comes last, to lie on top.
    for (int i = 1; i <= cars.Size(); i++) {
        // The remainder turns the last step back to index 0: three cars are drawn in the order 1,
        // 2, 0.
        const Human& car = *cars[i % cars.Size()];
        const ChartPoint at = GetChartMarkAt(chart, left, top, mapLeft, car.x_, car.y_);
        App().resRace_->DrawSeb(g, at.x, at.y, RESRACE_MARK, GetChartMark(form, car));
    }
}

/// A licence exam shows the time to beat first.
void DrawLapBoard(Graphics& g, RaceForm& form, int y) {
    constexpr int ROW_HEIGHT = 10;
    if (form.entry_->type_ == EntryData::TYPE_LICENSE) {
        form.DrawTime(g, y, form.entry_->GetLicense()->passTime_, RESCOM_NUM10B);
        // Moves the lap rows down to make room for the limit above them.
        y += ROW_HEIGHT;
    }
    const Human& car = FocusCar(form);
    for (int lap = 0; lap < car.lapTime_.Length(); lap++) {
        // Laps not yet begun show zero. On lap 1 of 3, rows 0 and 1 show their times and row 2
        // shows zero; during the signal the current lap counts as not begun.
        const bool begun = lap < car.thisLap_ || (lap == car.thisLap_ && form.state_ != RaceForm::STATE_SIGNAL);
        form.DrawTime(g, y + lap * ROW_HEIGHT, begun ? car.lapTime_[lap] : 0, RESCOM_NUM10);
    }
}

/// A line between two map points, moved by `shift`.
void DrawMapLine(Graphics& g, const PointF& shift, Vec2 from, Vec2 to, int color) {
    g.DrawLine(shift.X + from.x, shift.Y + from.y, shift.X + to.x, shift.Y + to.y, 1, color);
}

/// A circle {x, y, radius} of the map, moved by `shift`, in the current colour.
void DrawMapCircle(Graphics& g, const PointF& shift, const Human::CornerCircle& circle) {
    const auto [x, y, r] = circle;
    g.DrawArc(shift.X + x - r, shift.Y + y - r, 2 * r, 2 * r, 0, 360);
}

void DrawCourseMarks(Graphics& g, const Map& map, const PointF& shift) {
    constexpr int NORMAL_LENGTH = 50;
    constexpr int DIRECTION_LENGTH = 30;
    for (std::size_t i = 0; i < map.courseLines_.size(); i++) {
        const Array<Int2>& line = map.courseLines_[i];
        const int color = i == 0 ? Graphics::GetColorOfRGB(64, 255, 64) : Graphics::GetColorOfRGB(0, 200, 0);
        // The remainder joins the last point to the first and so closes the line. An empty slot in
        // the list is passed over.
        for (int point = 0; line && point < line.Length(); point++) {
            DrawMapLine(g, shift, Vec2(line[point]), Vec2(line[(point + 1) % line.Length()]), color);
        }
    }
    for (const Ref<CourseNode>& node : map.course_) {
        // The type has to be checked before the cast below, which is valid for straights only.
        if (!node || node->GetNodeType() != CourseNode::TYPE_STRAIGHT) continue;
        const auto& straight = static_cast<const StraightNode&>(*node);
        const Vec2 normal = Vec2(straight.normal_) * NORMAL_LENGTH;
        // The pairs hold pointers to the edges, so the arrays are not copied. Each edge is drawn
        // with the same normal standing on its middle.
        for (const auto& [edge, color] : {std::pair{&straight.inside_, Graphics::GetColorOfRGB(0, 255, 255)},
                                          std::pair{&straight.outside_, Graphics::GetColorOfRGB(0, 128, 255)}}) {
            const Vec2 start = (*edge)[0], end = (*edge)[1];
            const Vec2 middle = (start + end) / 2;
            DrawMapLine(g, shift, start, end, color);
            DrawMapLine(g, shift, middle, middle + normal, color);
        }
    }
    for (std::size_t i = 0; i < map.wallObjects_.size(); i++) {
        const int color = i == 0 ? Graphics::GetColorOfRGB(64, 64, 255) : Graphics::GetColorOfRGB(0, 0, 200);
        for (const Ref<WallObject>& wall : map.wallObjects_[i]) {
            DrawMapLine(g, shift, wall->p1_, wall->p2_, color);
        }
    }
    const ScopedFont font(g, 8);
    for (int i = 0; map.checkPoints_ && i < map.checkPoints_.Length(); i++) {
        const CheckPoint& point = *map.checkPoints_[i];
        // Corners are red, other checkpoints blue; the number drawn beside each is its index.
        const int color = point.IsCorner() ? Graphics::GetColorOfRGB(255, 0, 0) : Graphics::GetColorOfRGB(0, 0, 255);
        const Vec2 at = point.targetPos_;
        const Vec2 heading = Vec2(point.targetVec_);
        // A heading of length zero has no unit vector, so it gets an empty reach instead of a
        // division by zero.
        const Vec2 reach = heading.Length() > 0 ? heading.Unit() * DIRECTION_LENGTH : Vec2();
        DrawMapLine(g, shift, at, at + reach, color);
        g.SetColor(color);
        g.DrawString(Concat(i), shift.X + at.x, shift.Y + at.y);
    }
}

/// The focused car's plan: the lines to its route points, the points, where it stands on the course, and the
/// triangle that it fitted into the bend with the bend's three circles.
void DrawPlanMarks(Graphics& g, const Human& car, const PointF& shift) {
    constexpr int MAGENTA = Graphics::GetColorOfRGB(255, 0, 255);
    constexpr int YELLOW = Graphics::GetColorOfRGB(255, 255, 0);
    constexpr float POINT = 5;
    constexpr float MARK = 3;
    // The chain starts at the car, and each route point then becomes the start of the next line.
    Vec2 from(car.x_, car.y_);
    for (const Ref<RaceRouteNode>& node : car.route_) {
        const Vec2 to(node->pos_[0], node->pos_[1]);
        DrawMapLine(g, shift, from, to, MAGENTA);
        g.FillArc(shift.X + to.x - POINT / 2, shift.Y + to.y - POINT / 2, POINT, POINT, 0, 360, MAGENTA);
        from = to;
    }
    const Vec2 centre(car.centerLinePosition_[0], car.centerLinePosition_[1]);
    DrawMapLine(g, shift, centre - Vec2(MARK, 0), centre + Vec2(MARK, 0), Graphics::WHITE);
    DrawMapLine(g, shift, centre - Vec2(0, MARK), centre + Vec2(0, MARK), Graphics::WHITE);
    // The circles belong to the triangle, so without one they are left out as well.
    if (!car.triangle_) return;
    const std::array<Vector3D, 3>& corners = *car.triangle_;
    for (std::size_t i = 0; i < corners.size(); i++) {
        DrawMapLine(g, shift, corners[i], corners[(i + 1) % corners.size()], YELLOW);
    }
    g.SetColor(YELLOW);
    for (const Human::CornerCircle* circle : {&car.minCircle_, &car.maxCircle_, &car.thisCircle_}) {
        DrawMapCircle(g, shift, *circle);
    }
}

/// The course, walls and checkpoints, each car's hit circle, last wall hit and course normal, and the focused car's
/// plan, in map pixels moved by `shift`; only in the editor.
void DrawDeveloperMarks(Graphics& g, const RaceForm& form, const PointF& shift) {
    constexpr int RED = Graphics::GetColorOfRGB(255, 0, 0);
    constexpr int CYAN = Graphics::GetColorOfRGB(0, 255, 255);
    constexpr int NORMAL_LENGTH = 50;
    if (!ShowsDeveloperOverlay()) return;
    DrawCourseMarks(g, RaceMap(), shift);
    for (const Ref<Human>& car : App().allHumans_) {
        g.SetColor(RED);
        DrawMapCircle(g, shift, {car->GetBoundingCircleX(), car->GetBoundingCircleY(), car->GetHitRadius()});
        // Two points need four values; a car without a recorded hit has no line to draw.
        if (const Array<float>& hit = car->hitLine_; hit && hit.Length() >= 4) {
            DrawMapLine(g, shift, Vec2(hit[0], hit[1]), Vec2(hit[2], hit[3]), CYAN);
        }
        const Vec2 at(car->x_, car->y_);
        DrawMapLine(g, shift, at, at + Vec2(car->courseNormal_) * NORMAL_LENGTH, CYAN);
    }
    DrawPlanMarks(g, FocusCar(form), shift);
}

/// The focused car's line and place, and which developer setting the keys select; only in the editor.
void DrawDeveloperOverlay(Graphics& g, const RaceForm& form) {
    if (!ShowsDeveloperOverlay()) return;
    const Human& car = FocusCar(form);
    const ScopedFont font(g, 8);
    g.SetColor(Graphics::WHITE);
    g.DrawStringBold(Concat("line=", car.movingLine_), 5, 40, Graphics::BLACK);
    g.DrawStringBold(Concat("pos=", car.attentionPosition_), 60, 40, Graphics::BLACK);
    g.FillRect(GetSelectMarkX(form.select_), 34, 18, 2, Graphics::GetColorOfRGB(255, 128, 0));
}

void DrawBoards(Graphics& g, RaceForm& form) {
    if (form.state_ == RaceForm::STATE_PRELIMINARY) return;
    // Results cover the boards, except after a licence exam, where the times stay in view beside
    // the limit.
    if (form.state_ == RaceForm::STATE_RESULT && form.entry_->type_ != EntryData::TYPE_LICENSE) return;
    int y = RaceForm::VIEW_Y + 1;
    if (App().mapImage_) RaceForm::exErrLine_ = STAGE_CHART;
    if (const Array<int> chart = FindChart(form)) {
        DrawChart(g, form, chart);
        // The lap times move below the chart, which is drawn at half height: a chart 80 high
        // pushes them down by 45.
        y += chart[app::MAPINFO_HEIGHT] / 2 + 5;
    }
    RaceForm::exErrLine_ = STAGE_LAPS;
    DrawLapBoard(g, form, y);
    RaceForm::exErrLine_ = STAGE_PLATES;
    DrawDeveloperOverlay(g, form);
}

/// That of another player's team, or of a rival who has challenged the player; null for all others.
String GetPlateName(const RaceForm& form, const Human& car) {
    // The test for -1 must come first, as the team number is used as an index right after it.
    if (car.team_ != -1 && App().teamData_[car.team_]->type_ == TeamData::TYPE_CREATE) {
        return App().teamData_[car.team_]->name_;
    }
    if (form.entry_->type_ == EntryData::TYPE_RIVAL && car.dataRank_ == 0) return car.driver_->name_;
    return nullptr;
}

void DrawPlate(Graphics& g, float left, float y, int width) {
    ResourceManager& res = *App().resRace_;
    const Sprite tile = res.seb[RESRACE_VS_BAR]->GetSprite(0, 0);
    // The pieces are measured in pixels of the tile and drawn at half size, so each moves the left
    // edge on by half its width. A short piece shows only the left part of the tile.
    for (const float piece : GetPlatePieces(width, tile.W())) {
        g._drawImage(res.img[tile.TexId()], left + tile.X(), y + tile.Y(), piece / 2, tile.H() / 2.0f, tile.U(),
                     tile.V(), piece, tile.H());
        left += piece / 2;
    }
}

void DrawNamePlate(Graphics& g, const RaceForm& form, const Human& car) {
    const String name = GetPlateName(form, car);
    if (name == nullptr) return;
    // The plate floats 31 map units above the top of the car.
    const PointF at = form.GetScreenLocation(car.x_, car.y_ - car.GetH() - 31);
    const ScopedFont font(g, 6);
    const int width = g.StringWidth(name) + 2;
    // Bar and text are centred 10 to the right of the car's point, while the second picture of
    // RESRACE_VS_BAR sits on the point itself.
    const float center = at.X + 10;
    DrawPlate(g, center - static_cast<float>(width / 2), at.Y, width);
    {
        const ScopedScale half(g, 0.5f);
        App().resRace_->DrawSeb(g, at.X, at.Y, RESRACE_VS_BAR, 1);
    }
    g.SetColor(Graphics::WHITE);
    Util::DrawStringShadow(g, name, center, at.Y, app::COLOR_FONT_BLACK, BOTTOM_CENTER);
}

void DrawHeartCounter(Graphics& g, const RaceForm& form) {
    // The hop is subtracted from y, so heart and number rise together by the same amount.
    const float hop = Util::Easing2(0.0f, 3.0f, float{HEART_COUNTER_FRAMES}, float(form.attentionHopFrame_), 80.0f);
    const int beat = form.attentionUpFrame_ / 2;
    ResourceManager& res = *App().resCom_;
    // Two frames for each picture, so the beat runs through 0, 1 and 2. If the resource has fewer
    // pictures, the first is shown instead of reading past the end.
    res.DrawSeb(g, 2, 2 - hop, RESCOM_HEART, beat < res.seb[RESCOM_HEART]->GetMaxFrame() ? beat : 0);
    app::DrawNumImage(g, RESCOM_NUM_HEART, FocusCar(form).attention_, 20, 5 - hop, 0, Graphics::ANCHOR_LEFT);
}

/// The figure that offers to put a stuck car back on the track, and the fade while it does.
void DrawRestartBanner(Graphics& g, const RaceForm& form) {
    if (form.restartMode_ == RaceForm::RESTARTMODE_NONE) return;
    const bool running = form.restartMode_ == RaceForm::RESTARTMODE_RUN;
    // The figure keeps pose 0 for the first 10 frames of the run, then takes pose 1 at frame 10,
    // pose 2 at 14 and pose 3 from 18 on.
    const int pose = running && form.restartFrame_ >= 10 ? std::min((form.restartFrame_ - 10) / 4 + 1, 3) : 0;
    const int y = GetViewHeight() / 2;
    App().resRace_->DrawSeb(g, form.restartX_, y, RESRACE_RESTART_CHARA, pose);
    App().resRace_->DrawSeb(g, form.restartX_, y, RESRACE_RESTART_CLOUD, form.loopCounter_ / 10 % 2);
    // The view starts to darken at frame 35 of the run. This is drawn after figure and cloud, so
    // they vanish with the rest.
    if (running) DarkenView(g, Graph::Easing(0, 255, FADE_FRAMES, form.restartFrame_ - 35, 0));
}

void DrawPicture(Graphics& g, RaceForm& form) {
    // Before the signal there is nothing to skip, so the skip setting has no effect until then.
    if (form.skipMode_ && HasStarted(form)) {
        DrawSkipView(g, form);
        form.DrawWindow(g);
        if (IsUnderWay(form)) GameView::AddTouch(GameView::ID_DLGCMD);
    } else if (form.state_ == RaceForm::STATE_CELEMONY) {
        // The ceremony needs a render pass opened for it here, whereas _draw opens and closes its
        // own.
        g.BeginGLRender(true);
        form._celemonyDraw(g);
        g.EndGLRender(false);
    } else {
        form._draw(g);
    }
}

void DrawModeFade(Graphics& g, const RaceForm& form) {
    // The picture may leave the origin shifted; without the reset the dark rectangle could miss
    // part of the view.
    g.SetOrigin(0, 0);
    if (form.mode_ == RaceForm::MODE_FADE_IN || form.mode_ == RaceForm::MODE_PRE_CAMERA) {
        DarkenView(g, Graph::Easing(255, 0, FADE_FRAMES, form.modeFrame_, 0));
    } else if (form.mode_ == RaceForm::MODE_FADE_OUT) {
        DarkenView(g, Graph::Easing(0, 255, FADE_FRAMES, form.modeFrame_, 0));
    }
}

/// Notes what it takes to run the same race again.
void ReportDrawFailure(const RaceForm& form) {
    if (Config::PRINT) Log::Println(Concat("errLine=", RaceForm::errLine_, " ex=", RaceForm::exErrLine_));
    // The random seed and the chosen groups and machines go into the error log even when printing
    // is off.
    app::AddErrorLog(Concat("sedd=", form.randomSeed_, "\n",                                                 //
                            "entry1=", SaveInt(SAVEI_RACE_GROUP1), ",", SaveInt(SAVEI_RACE_MACHINE1), "\n",  //
                            "entry2=", SaveInt(SAVEI_RACE_GROUP2), ",", SaveInt(SAVEI_RACE_MACHINE2), "\n"));
}

String TwoDigits(int64_t value) {
    return MyFormBase::Format(value, 2, u'0');
}

}  // namespace

bool ShowsDeveloperOverlay() {
    return Config::SHOW_DEBUG && Config::TESSEL_EDITOR;
}

int GetSelectMarkX(int select) {
    // Gives 0, 20, 40 for the first three settings and 80, 110 for the next two, since from the
    // third index on the steps are wider.
    return select >= 3 ? select * 30 - 10 : select * 20;
}

int GetChartLeft(int viewWidth, int chartWidth) {
    // Puts the chart, at half its width, 5 from the right edge: a view of 240 and a chart of 100
    // give 185.
    return static_cast<int>(viewWidth - chartWidth / 2.0f - 5);
}

ChartPoint GetChartMarkAt(const Array<int>& chart, int left, int top, int mapLeft, float x, float y) {
    // The scale is in thousandths of chart pixels and is halved because the chart is drawn at half
    // size. With a scale of 100, a car 400 from mapLeft lies 20 into the chart; a MAPINFO_LEFT of
    // 10 takes off 5, so a chart at 185 gets its mark at x 200.
    const float perMille = chart[app::MAPINFO_SCALE] / 2.0f;
    return {left + (x - mapLeft) * perMille / 1000 - chart[app::MAPINFO_LEFT] / 2.0f,
            top + perMille * y / 1000 - chart[app::MAPINFO_TOP] / 2.0f - 0.5f};
}

// Splits a bar of the given screen width into tile widths, each of which covers half its size on
// screen. A width of 30 with a tile of 20 starts with 20, 20, 10, 5 and goes on halving.
std::vector<float> GetPlatePieces(int width, int tileWidth) {
    std::vector<float> pieces;
    // A tile of no width would take nothing off the rest, and the row would never end.
    if (width < 1 || tileWidth <= 0) return pieces;
    float rest = static_cast<float>(width);
    do {
        // Once the rest fits into one tile, each piece takes off only half of what is left. The
        // rest therefore shrinks without reaching zero at once, and the loop stops at a tenth of a
        // pixel.
        const float piece = std::min(rest, static_cast<float>(tileWidth));
        pieces.push_back(piece);
        rest -= piece / 2;
    } while (rest > 0.1f);
    return pieces;
}

void DarkenView(Graphics& g, int alpha) {
    // Fades call this in every frame, also when nothing is dark, so a clear view costs no drawing.
    if (alpha <= 0) return;
    const ScopedAlpha translucent(g, alpha);
    g.FillRect(0, 0, GetViewWidth(), GetViewHeight(), Graphics::BLACK);
}

void RaceForm::Draw(Graphics& g) {
    // Holds the starting time during the drawing and is turned into the duration at the end of
    // Draw.
    drawTime_ = JSystem::CurrentTimeMillis();
    MyFormBase::Draw(g);
    errFunc_ = IN_DRAW;
    errLine_ = 0;
    // The view can change size between frames, so both are measured anew. While drawing, the
    // height includes the part under the control panel.
    VIEW_W = GetViewWidth() - VIEW_X;
    VIEW_H = GetViewHeight() - VIEW_Y;
    try {
        DrawPicture(g, *this);
    } catch (const Exception&) {
        ReportDrawFailure(*this);
        // The failure is only noted here; the caller still has to deal with the exception.
        throw;
    }
    DrawModeFade(g, *this);
    drawTime_ = JSystem::CurrentTimeMillis() - drawTime_;
    // Outside Draw the map area ends above the control panel, so the full height used for drawing
    // must not remain.
    VIEW_H = MyConfig::GAMESCREEN_HEIGHT - VIEW_Y - BOTTOM_INFO_BAR;
    // Not reached after an exception, so errFunc_ then still says that drawing was under way.
    errFunc_ = NOWHERE;
}

void RaceForm::_draw(Graphics& g) {
    constexpr int DRAWING_HUD = 33;

    exErrLine_ = STAGE_MAP;
    const PointF shift(VIEW_X - camX_, VIEW_Y - camY_, 0);
    // Only the race itself lets the player drag the camera.
    if (state_ == STATE_RACE) AddCameraArea(g);
    SetCamera();
    DrawCircuit(g, *this);

    g.BeginGLRender(true);
    // Weather lies over the circuit but under the hearts, signal and boards that follow.
    app::DrawWeather(g, VIEW_X, VIEW_Y, VIEW_W, VIEW_H, entry_->GetWeather(-1), loopCounter_);
    DrawDeveloperMarks(g, *this, shift);
    AdvanceHeartCounter(*this);
    for (const Ref<AttentionEffect>& heart : attentionEffects_) {
        DrawHeart(g, *this, *heart);
    }
    DrawSignal(g, *this);
    errLine_ = DRAWING_HUD;
    exErrLine_ = STAGE_SIGNAL;
    exErrLine_ = STAGE_POPUPS;
    DrawPopups(g, *this);
    exErrLine_ = STAGE_BOARDS;
    DrawBoards(g, *this);
    for (const Ref<Human>& car : App().allHumans_) {
        DrawNamePlate(g, *this, *car);
    }
    if (HasStarted(*this)) DrawHeartCounter(g, *this);
    g.FlushGLRender(false);
    if (IsUnderWay(*this)) {
        // The panel is timed separately, so its share of drawTime_ can be told apart.
        const int64_t began = JSystem::CurrentTimeMillis();
        DrawControlPanel(g);
        controlPanelTime_ = JSystem::CurrentTimeMillis() - began;
    }
    g.EndGLRender(false);

    DrawWindow(g);
    // Comes last, so that its fade covers the window and the control panel too.
    DrawRestartBanner(g, *this);
}

// Fields run from right to left: hundredths, seconds, minutes. 83456 ms gives 45, 23 and 1, shown
// as 1:23:45.
void RaceForm::DrawTime(Graphics& g, int y, int64_t time, int sebId) {
    constexpr int COLON = 10;
    constexpr int FIELD_WIDTH = 22;
    const auto drawField = [&](int field, const String& digits) {
        const int right = GetViewWidth() - field * FIELD_WIDTH;
        // The colon stands at the right edge of its field, between it and the field before; the
        // hundredths have nothing to their right and need none.
        if (field > 0) App().resCom_->DrawSeb(g, right, y, sebId, COLON);
        app::DrawNumImage(g, sebId, digits, right - 1, y, 0, Graphics::ANCHOR_RIGHT);
    };
    // A negative time, such as the -1 of a car without a result, is shown as zero.
    const int64_t ms = std::max<int64_t>(time, 0);
    drawField(0, TwoDigits(ms % 1000 / 10));
    drawField(1, TwoDigits(ms / 1000 % 60));
    // Below one minute the field and its colon are left out. Minutes are not padded and may take
    // more than two digits.
    if (const int64_t minutes = ms / 60000; minutes > 0) drawField(2, Concat(minutes));
}

}  // namespace game
